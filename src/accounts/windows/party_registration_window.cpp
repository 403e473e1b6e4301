/*
 * Takes a new party from an empty card to a stored entry. The name is tested for a duplicate when
 * text1 is left and again in RegisterParty, which then sees to the payment term, hands the card to
 * RegisterPartyEntry and tells how it went. A step that refuses or fails returns with the typed
 * texts in place; only a completed registration clears them for the next party.
 */
#include "accounts/windows/party_registration_window.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/chart_access.h"
#include "accounts/party_operations.h"
#include "accounts/windows/lookup_field.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_input.h"
#include "platform/masked_edit.h"

namespace accounts {

namespace {
// Status-check position of the duplicate test's look-up of the description.
constexpr int kDescriptionReadPosition = 24022;
}  // namespace

PartyRegistration::PartyRegistration(PartyKind kind, QWidget* parent)
    : PartyFormWindow(
          kind,
          kind == PartyKind::Customer ? QStringLiteral("RCLIENTE") : QStringLiteral("regforn"),
          kind == PartyKind::Customer ? QStringLiteral("Registrazione cliente")
                                      : QStringLiteral("Registrazione fornitore"),
          240, parent) {
    core::FieldFocus::Of(text1)->Watch(text1, {}, [this] { text1LostFocus(); });
    connect(command1, &QPushButton::clicked, this, &PartyRegistration::command1Click);
    connect(Command2, &QPushButton::clicked, this, &PartyRegistration::Command2Click);
    FillPaymentTermList();
    // Needs a filled list: if the read failed nothing is chosen here, and RegisterParty tries the
    // list again.
    SelectPaymentTerm(QString::fromLatin1(kDefaultPaymentTerm));
}

void PartyRegistration::text1LostFocus() {
    if (text1->text().trimmed().isEmpty()) return;
    const core::store::Answer<bool> unique = CheckPartyDescriptionUnique();
    // Only a name known to be taken sends the user back; after a failed read, already told, the
    // focus moves on.
    if (!unique.value && !unique.failed()) core::SendFocusBack(text1);
}

core::store::Answer<bool> PartyRegistration::CheckPartyDescriptionUnique() {
    const core::store::Answer<bool> taken = chart::DescriptionTaken(text1->text());
    // A failed read also gives `value` false, so a caller must ask failed() before it treats the
    // name as a duplicate.
    if (core::store::ReportIfFailed(taken, core::kArchiveChart, kDescriptionReadPosition))
        return {false, taken.status};
    if (!taken.value) return {true};
    core::Refuse(QStringLiteral("Già registrato"));
    return {false};
}

void PartyRegistration::command1Click() { RegisterParty(); }
void PartyRegistration::Command2Click() { close(); }

void PartyRegistration::RegisterParty() {
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la ragione sociale"), QString());
        return;
    }
    // Tested again because the check on leaving the field only moves the focus back and does not
    // bar command1.
    if (const core::store::Answer<bool> unique = CheckPartyDescriptionUnique(); !unique.value) {
        if (!unique.failed()) text1->setFocus();
        return;
    }
    if (Combo1->currentIndex() < 0) {
        // The default term only from a list read whole: never a party left without its term
        // for a list that could not be read (told).
        if (!paymentTermsListed() && !FillPaymentTermList()) return;
        // If the list was read whole but lacks the default term, the registration goes on with no
        // term chosen.
        SelectPaymentTerm(QString::fromLatin1(kDefaultPaymentTerm));
    }

    PartyData data{.kind = kind()};
    CardToRecord(data.card);
    const PartyRegistrationResult result = RegisterPartyEntry(data);
    const ChartSaveTexts texts{
        .emptyDescription = QStringLiteral("Non è stata inserita la ragione sociale"),
        .emptyDescriptionTitle = QString(),
        .descriptionTaken = QStringLiteral("Già registrato")};
    if (!TellChartSaveOutcome(result.save, texts)) return;  // the card stays as typed
    TellNextYearCopy(result);

    ClearCard(QString(core::kNoDate));
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

void PartyRegistration::TellNextYearCopy(const PartyRegistrationResult& result) {
    if (result.nextYear != NextYearCopy::IdTaken && result.nextYear != NextYearCopy::Failed)
        return;
    // For a customer, with nextYearText "2025" and the id "120" already used there, the message
    // reads: Il cliente è stato registrato, ma non nel piano dei conti del 2025: il codice 120 vi
    // è già usato.
    QString text = (kind() == PartyKind::Customer ? QStringLiteral("Il cliente")
                                                  : QStringLiteral("Il fornitore")) +
                   QStringLiteral(" è stato registrato, ma non nel piano dei conti del ") +
                   result.nextYearText;
    if (result.nextYear == NextYearCopy::IdTaken)
        text += QStringLiteral(": il codice ") + result.save.id + QStringLiteral(" vi è già usato");
    core::ShowMessage(text + QLatin1Char('.'), core::kStyleExclamation, QStringLiteral("Attenzione"));
}

}  // namespace accounts
