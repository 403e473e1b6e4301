/*
 * Registers a new customer or supplier from a form window. Leaving the description field checks it
 * against the chart; the register button checks it again, draws an id, adds the entry, copies it
 * into the next year's chart and clears the card. The add and the copy share
 * core::gChartEntryWriteBuffer, so nothing may refill that buffer between them.
 */
#include "accounts/party_registration.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/chart_access.h"
#include "accounts/lookup_field.h"
#include "core/message_window.h"
#include "core/session.h"
#include "platform/masked_edit.h"

namespace accounts {

PartyRegistration::PartyRegistration(PartyKind kind, QWidget* parent)
    : PartyFormWindow(
          kind,
          kind == PartyKind::Customer ? QStringLiteral("RCLIENTE") : QStringLiteral("regforn"),
          kind == PartyKind::Customer ? QStringLiteral("Registrazione cliente")
                                      : QStringLiteral("Registrazione fornitore"),
          240, parent) {
    text1->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, &PartyRegistration::command1Click);
    connect(Command2, &QPushButton::clicked, this, &PartyRegistration::Command2Click);
    FillPaymentTermList();
    SelectPaymentTerm(QString::fromLatin1(kDefaultPaymentTerm));
}

bool PartyRegistration::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1 && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that goes to another window or to a popup does not count as leaving the field, so
        // switching programs raises no refusal.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            text1LostFocus();
    }
    return PartyFormWindow::eventFilter(watched, event);
}

void PartyRegistration::text1LostFocus() {
    if (!text1->text().trimmed().isEmpty() && !CheckPartyDescriptionUnique()) FocusBack(text1);
}

bool PartyRegistration::CheckPartyDescriptionUnique() {
    if (chart::FindByDescription(text1->text().trimmed()) != 0) return true;
    core::Refuse(QStringLiteral("Già registrato"));
    return false;
}

void PartyRegistration::command1Click() { RegisterParty(); }
void PartyRegistration::Command2Click() { close(); }

void PartyRegistration::RegisterParty() {
    const QString description = text1->text().trimmed();
    if (description.isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la ragione sociale"), QString());
        return;
    }
    // Checked again because the focus check is skipped when focus goes to another window or a
    // popup.
    if (!CheckPartyDescriptionUnique()) {
        text1->setFocus();
        return;
    }
    if (Combo1->currentIndex() < 0) SelectPaymentTerm(QString::fromLatin1(kDefaultPaymentTerm));

    const PartyKindInfo& info = Info(kind());
    core::ChartEntryRecord entry;
    CardToRecord(entry);
    // Set after CardToRecord, so that the trimmed description and the codes of the kind win over
    // whatever the card put there.
    entry.description = description;
    entry.masterNumber = QString::fromLatin1(info.masterNumber);
    entry.entryType = QString::fromLatin1(info.entryType);
    entry.nature.clear();

    QString id;
    int status = 0;
    // Status 2 alone repeats the loop with a fresh id, and fullCode is rebuilt each time because
    // it ends in the id: a customer with id "00123" gets "0000100123".
    do {
        id = chart::DrawNewId({1150, 1151, 0, true});
        if (id.isEmpty()) return;  // the card stays as typed
        entry.fullCode = entry.masterNumber + id;
        core::gChartEntryWriteBuffer = entry;
        status =
            core::WriteRecord(core::gChartFile, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
    } while (status == 2);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, 1152);
    if (status != 0) return;  // the card stays as typed
    core::FlushArchive(core::gChartFile);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, 1153);

    CopyPartyToNextYear(id);

    ClearCard(QString::fromLatin1(platform::MaskedEdit::kEmptyDate));
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

void PartyRegistration::CopyPartyToNextYear(const QString& id) {
    // Zero fill keeps the year at four digits: "1999" gives "2000", "0099" gives "0100".
    const QString nextYear =
        QStringLiteral("%1").arg(core::gYear.toInt() + 1, 4, 10, QLatin1Char('0'));
    std::int32_t handle = 0;
    // When the next year's chart does not open, the copy is left out and the current year's entry
    // stands.
    if (core::OpenArchive(core::YearArchiveName(nextYear, core::gCompanyCode, QStringLiteral("pc")),
                          handle) != 0)
        return;
    // The find fills the read buffer and leaves the new entry intact in the write buffer. An entry
    // of the same description in the next year stays as it is.
    if (core::ReadRecord(handle, chart::kDescription, core::kReadFind,
                         core::gChartEntryWriteBuffer.description,
                         core::gChartEntryReadBuffer) != 0)
        core::WriteRecord(handle, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
    core::CloseArchive(handle);
}

}  // namespace accounts
