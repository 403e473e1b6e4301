/*
 * Shows the window that asks for a date range and prints the movements, in one of two forms chosen
 * at construction: one account picked from a list, or the cash print over all accounts. The OK
 * button validates the input, reads the rows, then opens the print, writes the report and ends the
 * print. Input that cannot be used stops the handler before printing starts.
 */
#include "bank_cash/movement_print_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "bank_cash/movement_report.h"
#include "bank_cash/window_parts.h"
#include "core/print_preview_window.h"
#include "core/archives.h"
#include "core/date_field.h"
#include "core/dates.h"
#include "core/report_printer.h"
#include "core/runtime.h"
#include "core/window_controls.h"

namespace bank {

namespace {
constexpr int kLandscape = 1;
const core::DateRules kDateRules{.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today};
}  // namespace

MovementPrintWindow::MovementPrintWindow(bool oneAccount, QWidget* parent)
    : QWidget(parent), oneAccount_(oneAccount) {
    setObjectName(oneAccount ? QStringLiteral("STAMOVCC") : QStringLiteral("STAMOVCA"));
    setWindowTitle(oneAccount ? QStringLiteral("Stampa movimenti c/c e cassa contante")
                              : QStringLiteral("Stampa movimenti cassa"));
    // The controls below the account list are placed relative to this offset. With 900 there is
    // room for the list and the height is 3600; with 200 the height is 2900.
    const int top = oneAccount ? 900 : 200;
    setFixedSize(core::Px(5600), core::Px(top + 2700));
    if (oneAccount) {
        Label3 = core::MakeLabel(this, "Label3", "Conto corrente/cassa contante", 240, 200, 4000);
        combo1 = MakeAccountCombo(this, "combo1", true, 240, 460, 4800);
    }
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 240, top + 60, 1300);
    text1 = core::MakeDateField(this, "text1", 1600, top, kDateRules);
    Label2 = core::MakeLabel(this, "Label2", "Alla data:", 240, top + 520, 1300);
    text2 = core::MakeDateField(this, "text2", 1600, top + 460, kDateRules);
    Check1 = core::MakeCheck(this, "Check1", "Anteprima di stampa", 240, top + 1000, 3000);
    // This box exists in the cash form and combo1 in the account form, so code that uses either
    // must test oneAccount_ first, as the click handler does.
    if (!oneAccount)
        check2 = core::MakeCheck(this, "check2", "Stampa anche riferimento", 240, top + 1360, 3500);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1200, 3000, top + 1900);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &MovementPrintWindow::command1Click);
    connect(Command2, &QPushButton::clicked, this, &MovementPrintWindow::Command2Click);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    if (oneAccount) FillAccountCombo(combo1, ListBankAccounts(WithCash::Yes));
    (oneAccount ? static_cast<QWidget*>(combo1) : text1)->setFocus();
}

void MovementPrintWindow::command1Click() {
    if (oneAccount_ && combo1->currentText().isEmpty()) return;
    // The dates are validated in order and the first bad one gets the focus, so the user corrects
    // one field at a time.
    QString from = text1->text();
    if (!core::ValidateMaskedDate(from)) {
        text1->setFocus();
        return;
    }
    QString to = text2->text();
    if (!core::ValidateMaskedDate(to)) {
        text2->setFocus();
        return;
    }
    MovementPrint print;
    MovementSelection selection{{}, core::DateToKey(from), core::DateToKey(to), false};
    if (oneAccount_) {
        print.kind = MovementPrintKind::Account;
        print.accountText = combo1->currentText();
        // The combo holds descriptions, so the chosen text is turned back into an id. An empty id
        // must stop here, because SelectMovements would take it as a request for all accounts.
        selection.accountId = AccountIdOf(print.accountText);
        if (selection.accountId.isEmpty()) return;  // the account is no longer there
    } else {
        selection.references = check2->isChecked();
        print.kind =
            selection.references ? MovementPrintKind::CashWithReferences : MovementPrintKind::Cash;
    }
    print.today = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy"));
    print.companyName = core::gCompanyReadBuffer.companyName;
    print.linesPerPage = core::gLinesPerPage;
    // The rows are read in full before the print begins, since the report measures them all to set
    // its column widths.
    const std::vector<MovementRow> rows = SelectMovements(selection);
    // The print with references is set to landscape because its rule is 122 characters long
    // against 94 for the others; the others keep the orientation of the parameters.
    platform::PrintControl& control =
        core::BeginPrint(Check1->isChecked(), print.kind == MovementPrintKind::CashWithReferences
                                                  ? kLandscape
                                                  : core::kParametersOrientation);
    WriteMovementReport(control, print, rows);
    core::EndPrint();
}

void MovementPrintWindow::Command2Click() { close(); }

}  // namespace bank
