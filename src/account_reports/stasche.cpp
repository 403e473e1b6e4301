/*
 * Asks for an account, a period and a preview choice, and prints that account's card. The name is
 * looked up when the focus leaves its field, to catch a wrong one early, and again on OK, where
 * the lookup supplies the id and stored name for the print. Then the period is checked, the rows
 * are collected, and the card is written between BeginPrint and EndPrint.
 */
#include "account_reports/stasche.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "account_reports/account_card.h"
#include "account_reports/date_fields.h"
#include "accounts/chart_access.h"
#include "accounts/lookup_field.h"
#include "core/print_preview_window.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/field_focus.h"
#include "core/report_printer.h"
#include "core/runtime.h"
#include "core/window_controls.h"
#include "platform/masked_edit.h"

namespace accountreports {

namespace {

// The account named `name`: found on the name index and of type account. Answers its id
// and name as stored, or false.
bool LookUpAccount(const QString& name, QString* id, QString* storedName) {
    if (accounts::chart::FindByDescription(name, id) != isam::kOk) return false;
    // Type and name are taken from the shared chart read buffer, so they belong right after the
    // find, before another chart read can replace its content. An entry of another type counts as
    // no account; the id may be set by then, so callers use it only on true.
    if (core::gChartEntryReadBuffer.entryType != QLatin1String(accounts::chart::kAccount))
        return false;
    *storedName = core::gChartEntryReadBuffer.description;
    return true;
}

}  // namespace

STASCHE::STASCHE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STASCHE"));
    setWindowTitle(QStringLiteral("Scheda contabile"));
    setFixedSize(core::Px(6960), core::Px(3200));
    Label1 = core::MakeLabel(this, "Label1", "Conto", 360, 390, 1500);
    text1 = core::MakeTextField(this, "text1", 30, 1920, 360, 4680);
    Label2 = core::MakeLabel(this, "Label2", "Dalla data:", 360, 870, 1500);
    Text2 = MakeDateField(this, QStringLiteral("Text2"), 1920, 840, core::gYearStartDate);
    Label3 = core::MakeLabel(this, "Label3", "Alla data:", 3720, 870, 1200);
    text3 = MakeDateField(this, QStringLiteral("text3"), 5100, 840, core::gToday);
    Check1 = core::MakeCheck(this, "Check1", "Anteprima di stampa", 360, 1440, 3000);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1560, 3960, 2400);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    accounts::InstallLookupField(text1, {.picker = [] { return accounts::PickerKind::ricerca5; },
                                         .matchSet = [] { return accounts::MatchSet::Of({"cc"}); },
                                         .focusLost = [this] { text1LostFocus(); }});
    connect(command1, &QPushButton::clicked, this, &STASCHE::PrintAccountCard);
    connect(Command2, &QPushButton::clicked, this, &STASCHE::Command2Click);
    formLoad();
}

void STASCHE::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void STASCHE::closeEvent(QCloseEvent* event) {
    // Cleared on closing so that a hint does not outlast the window it belongs to.
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

void STASCHE::Command2Click() { close(); }

void STASCHE::text1LostFocus() {
    // An empty field may be left without a beep, so that the user can reach the other controls,
    // Cancel included.
    if (text1->text().isEmpty()) return;
    QString id;
    QString name;
    if (LookUpAccount(text1->text(), &id, &name)) return;
    core::runtime::Beep();
    core::SendFocusBack(text1);
}

void STASCHE::PrintAccountCard() {
    if (text1->text().isEmpty()) return;
    QString id;
    QString name;
    // Looked up again although leaving the field did so: that check keeps nothing, and the id and
    // stored name are needed here.
    if (!LookUpAccount(text1->text(), &id, &name)) {
        core::runtime::Beep();
        text1->setFocus();
        return;
    }
    QString fromKey;
    QString toKey;
    // The account comes before the period, so with both wrong the user is sent to the account
    // first. A refused period ends here, before any row is collected.
    if (!CheckPeriod(Text2, text3, &fromKey, &toKey)) return;
    std::vector<AccountCardRow> rows;
    {
        // The wait cursor covers only the collecting of the rows; the block ends before the print
        // begins.
        core::WaitCursor hourglass;
        rows = CollectAccountCardRows(id, {.from = fromKey, .to = toKey});
    }
    WriteAccountCard(core::BeginPrint(Check1->isChecked()), rows,
                     {.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
                      .accountName = name,
                      .companyName = core::gCompanyReadBuffer.companyName,
                      .linesPerPage = core::gLinesPerPage});
    core::EndPrint();
    // Back to the account field, ready for the next card with the same period.
    text1->setFocus();
}

}  // namespace accountreports
