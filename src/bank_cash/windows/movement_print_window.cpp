/*
 * Serves two print windows with one class, where oneAccount_ decides between one chosen account
 * and all of them. The constructor describes the form as a list of parts, gives it to PrintChoice,
 * and then takes the controls made there into the public members. A confirmed choice ends in
 * PrintMovements, which turns the controls into a selection and the report's header data, reads
 * the rows, and then begins, writes and ends the print.
 */
#include "bank_cash/windows/movement_print_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "bank_cash/movement_report.h"
#include "bank_cash/windows/window_parts.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/date_field.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"

namespace bank_cash {

namespace {
constexpr int kLandscape = 1;
// Where a failed read of the movements is reported (of the accounts' names, the one after).
constexpr int kMovementReadPosition = 23021;
constexpr int kAccountReadPosition = 23023;  // the chosen account, in "cc"
const core::DateRules kDateRules{.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today};
}  // namespace

MovementPrintWindow::MovementPrintWindow(bool oneAccount, QWidget* parent)
    : QWidget(parent), oneAccount_(oneAccount) {
    setObjectName(oneAccount ? QStringLiteral("STAMOVCC") : QStringLiteral("STAMOVCA"));
    setWindowTitle(oneAccount ? QStringLiteral("Stampa movimenti c/c e cassa contante")
                              : QStringLiteral("Stampa movimenti cassa"));
    // Everything below the account combo is placed from here: at 900 with the combo, at 200
    // without it. The window is 3600 or 2900 high accordingly.
    const int top = oneAccount ? 900 : 200;
    setFixedSize(core::Px(5600), core::Px(top + 2700));
    if (oneAccount) {
        Label3 = core::MakeLabel(this, "Label3", "Conto corrente/cassa contante", 240, 200, 4000);
        combo1 = MakeAccountCombo(this, "combo1", true, 240, 460, 4800);
    }
    // Builds a date field at an offset from top. The captions lie 60 lower than their fields: with
    // top at 900, text2 is at 1360 and its caption at 1420.
    const auto date = [top](core::ChoiceCaption caption, const char* name, int offset) {
        return core::ChoiceDate{.caption = std::move(caption),
                                .name = name,
                                .left = 1600,
                                .top = top + offset,
                                .rules = kDateRules,
                                .okCheck = core::DateCheck::Range1900To2099};
    };
    std::vector<core::ChoicePart> parts;
    if (oneAccount) parts.push_back(combo1);
    parts.push_back(date({"Label1", "Dalla data:", 240, top + 60, 1300}, "text1", 0));
    parts.push_back(date({"Label2", "Alla data:", 240, top + 520, 1300}, "text2", 460));
    parts.push_back(core::ChoicePreview{.left = 240, .top = top + 1000});
    // Pushed for the window of all accounts alone, which is also the one case where PrintMovements
    // reads check2.
    if (!oneAccount)
        parts.push_back(core::ChoiceBox{core::ChoiceBox::Kind::Check, "check2",
                                        "Stampa anche riferimento", 240, top + 1360, 3500});
    // The before test looks at oneAccount_ first: without an account combo1 is null, and the ||
    // stops before it is used.
    choice_ = new core::PrintChoice(
        this, {.parts = std::move(parts),
               .buttons = {.okLeft = 1200, .cancelLeft = 3000, .top = top + 1900},
               .before = [this] { return !oneAccount_ || !combo1->currentText().isEmpty(); },
               .print = [this] { PrintMovements(); }});
    // The indexes count the dates in the order pushed, not the parts. With the combo in front,
    // "Dalla data:" is the second part and still number 0.
    Label1 = choice_->caption(0);
    text1 = choice_->date(0);
    Label2 = choice_->caption(1);
    text2 = choice_->date(1);
    Check1 = choice_->preview();
    check2 = choice_->check("check2");
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    if (oneAccount) FillAccountCombo(combo1, ListBankAccounts(WithCash::Yes));
    (oneAccount ? static_cast<QWidget*>(combo1) : text1)->setFocus();
}

void MovementPrintWindow::command1Click() { choice_->Confirm(); }

void MovementPrintWindow::PrintMovements() {
    // Created before any reading and handed to EndPrint last, so it spans the selection as well as
    // the printing.
    const core::ReportWatch watch;
    MovementPrint print;
    MovementSelection selection{.accountId = {},
                                .fromKey = core::DateToKey(text1->text()),
                                .toKey = core::DateToKey(text2->text()),
                                .references = false,
                                .readPosition = kMovementReadPosition};
    if (oneAccount_) {
        print.kind = MovementPrintKind::Account;
        print.accountText = combo1->currentText();
        selection.accountId = AccountIdOf(print.accountText, kAccountReadPosition);
        // Going on with an empty id would select the movements of all accounts, as the other
        // window does, and print them under this account's name.
        if (selection.accountId.isEmpty()) return;  // no longer there, or told unreadable
    } else {
        // The tick acts three times: it asks for the references in the rows, sets the kind of
        // print, and through that kind turns the page to landscape below.
        selection.references = check2->isChecked();
        print.kind =
            selection.references ? MovementPrintKind::CashWithReferences : MovementPrintKind::Cash;
    }
    print.today = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy"));
    print.companyName = core::store::CompanyInUse().companyName;
    print.linesPerPage = core::gLinesPerPage;
    // Read before BeginPrint, so that no print is open while the movements are being selected.
    const std::vector<MovementRow> rows = SelectMovements(selection);
    platform::PrintControl& control =
        core::BeginPrint(Check1->isChecked(), print.kind == MovementPrintKind::CashWithReferences
                                                  ? kLandscape
                                                  : core::kParametersOrientation);
    WriteMovementReport(control, print, rows);
    core::EndPrint(watch);
}

void MovementPrintWindow::Command2Click() { choice_->Cancel(); }

}  // namespace bank_cash
