/*
 * Lets the user name a party in a look-up field, brings its stored card into the inherited form
 * and writes the edited card back under the same id. A pick, Enter or leaving text17 leads to
 * LoadPartyForChange, which keeps the id in currentPartyId_; command1 leads to SavePartyChange,
 * which refuses to write while that id is empty. A load that fails or finds nothing, and a
 * completed save, empty the id again. The payment-term list has to be filled before a card is
 * loaded, because the card's term is picked from it.
 */
#include "accounts/windows/party_change_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/party_operations.h"
#include "accounts/windows/lookup_field.h"
#include "core/store/chart.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "platform/masked_edit.h"

namespace accounts {

namespace {
// Status-check position of the party's look-up in the chart.
constexpr int kPartyReadPosition = 24026;
}  // namespace

PartyChange::PartyChange(PartyKind kind, const QString& party, QWidget* parent)
    : PartyFormWindow(
          kind, kind == PartyKind::Customer ? QStringLiteral("VARCLI") : QStringLiteral("varforn"),
          kind == PartyKind::Customer ? QStringLiteral("Variazione scheda cliente")
                                      : QStringLiteral("Variazione scheda fornitore"),
          900, parent) {
    Label17 = core::MakeLabel(this, "Label17", QString::fromLatin1(Info(kind).lookupCaption), 240,
                              180, 1500);
    text17 = core::MakeTextField(this, "text17", 30, 1800, 140, 4200);
    const QString entryType = QString::fromLatin1(Info(kind).entryType);
    // These callbacks run after the constructor has returned, so `kind` is captured by value. A
    // pick and the loss of focus both end in the same load.
    InstallLookupField(text17, {.picker = [kind] { return Info(kind).picker; },
                                .matchSet = [kind] { return MatchSet::Of({Info(kind).entryType}); },
                                .afterPick = [this] { LoadPartyForChange(); },
                                .focusLost = [this] { LoadPartyForChange(); },
                                .escape = [this] { close(); },
                                // Enter after the type-ahead does what Tab does: the field is
                                // left and the party named is loaded.
                                .enter = [this] {
                                    // sendEvent delivers the key before it returns, so a local
                                    // event object is enough. The load then comes from the loss of
                                    // focus and is not called here.
                                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                                    QCoreApplication::sendEvent(text17, &tab);
                                }});
    if (kind == PartyKind::Supplier) {
        // A supplier's card goes on to "Registra" from the fax and from the birth province.
        for (QLineEdit* field : {text14, text203})
            core::FieldFocus::Of(field)->Watch(field, {}, [this] { core::SendFocusBack(command1); });
        Combo1->beforeDrop = [this] { FillPaymentTermList(); };
    } else {
        Combo1->beforeDrop = nullptr;  // the customer list stays as filled at load
    }
    connect(command1, &QPushButton::clicked, this, &PartyChange::command1Click);
    connect(Command2, &QPushButton::clicked, this, &PartyChange::Command2Click);

    // Filled before any party is loaded, so that RecordToCard finds the terms to pick from; if
    // this read fails, LoadPartyForChange tries again.
    FillPaymentTermList();
    Combo1->setCurrentIndex(-1);
    text17->setText(party);
    text17->setFocus();
}

void PartyChange::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    PartyFormWindow::closeEvent(event);
}

void PartyChange::forgetParty() {
    currentPartyId_.clear();
}

void PartyChange::LoadPartyForChange() {
    core::ClearStatusHint();
    if (text17->text().isEmpty()) return;
    // The card's term only from a list read whole: a term the list lacks for a read that failed
    // would be saved as none.
    if (!paymentTermsListed() && !FillPaymentTermList()) {
        forgetParty();
        return;
    }
    const auto party = core::store::FindEntry(text17->text(), Info(kind()).entryType);
    // Asked before the test for a missing party: a read that failed does not show whether the
    // party exists, so it is told as an error, without the beep.
    if (core::store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) {
        forgetParty();  // told; no save may rewrite the party loaded before
        return;
    }
    if (!party) {
        // No entry of this kind was found: with the id dropped, text still on the card cannot be
        // saved over the party loaded earlier.
        forgetParty();
        core::runtime::Beep();
        core::SendFocusBack(text17);
        return;
    }
    currentPartyId_ = party.id;
    ClearCard(QString());
    RecordToCard(*party);
    if (kind() == PartyKind::Supplier) core::SendFocusBack(text1);
}

void PartyChange::command1Click() { SavePartyChange(); }
void PartyChange::Command2Click() { close(); }

void PartyChange::SavePartyChange() {
    const bool customer = kind() == PartyKind::Customer;
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la ragione sociale"));
        return;
    }
    if (currentPartyId_.isEmpty()) {
        core::Refuse(customer ? QStringLiteral("Non è stato caricato nessun cliente da variare")
                              : QStringLiteral("Non è stato caricato nessun fornitore da variare"));
        text17->setFocus();
        return;
    }
    PartyData data{.kind = kind()};
    CardToRecord(data.card);
    const ChartSaveResult result = ChangePartyEntry(currentPartyId_, data);
    const ChartSaveTexts texts{
        .emptyDescription = QStringLiteral("Non è stata inserita la ragione sociale"),
        .entryMissing =
            customer ? QStringLiteral("Il cliente caricato non è più presente nel piano dei conti")
                     : QStringLiteral("Il fornitore caricato non è più presente nel piano dei conti")};
    if (!TellChartSaveOutcome(result, texts)) {
        // After any other refusal or failure the id stays, so the card can be corrected and saved
        // again. An entry gone from the chart leaves nothing to rewrite, so the party must be
        // looked up anew.
        if (result.outcome == ChartSaveOutcome::DescriptionTaken) text1->setFocus();
        if (result.outcome == ChartSaveOutcome::EntryMissing) {
            forgetParty();
            text17->setFocus();
        }
        return;
    }
    // Reached only after a save. text17 is emptied before it gets the focus, so leaving it again
    // does not reload the party just saved.
    forgetParty();
    ClearCard(QString());
    TabPro1->setCurrentIndex(0);
    text17->clear();
    text17->setFocus();
}

}  // namespace accounts
