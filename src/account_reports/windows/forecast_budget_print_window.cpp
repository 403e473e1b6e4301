/*
 * Lets the user choose a date, a month and a level, then prints the forecast budget with those
 * choices. The constructor hands the controls to a PrintChoice and takes the widget pointers back
 * from it; its print callback picks masters or accounts, and both paths end in PrintBudget.
 * PrintBudget reads the rows first, then describes the layout and writes the report to the preview
 * or the printer.
 */
#include "account_reports/windows/forecast_budget_print_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "account_reports/summary_rows.h"
#include "account_reports/windows/date_fields.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/drop_down_list.h"

namespace account_reports {

namespace {
// The three amount names are spelled as in the list PrintBudget passes to SummaryColumnsHeading;
// change them in both places together.
const QString kColumns =
    QStringLiteral("Descrizione                          Importo    Previsione           +/-");
}

riep3::riep3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("riep3"));
    setWindowTitle(QStringLiteral("Stampa bilancio previsionale"));
    setFixedSize(core::Px(6000), core::Px(3560));
    Label2 = core::MakeLabel(this, "Label2", "Bil. previsionale mese:", 360, 870, 2900);
    // Built before the PrintChoice, which receives the finished list as one of its parts.
    Combo1 = core::Place(new platform::DropDownList(this), QStringLiteral("Combo1"), 3360, 840, 900,
                         315);
    using Box = core::ChoiceBox;
    // The callback reads Option1 and Option2 through this when it runs; they are still unset here
    // and get their values just below.
    choice_ = new core::PrintChoice(
        this, {.parts = {PeriodDate({"Label1", "Registrazioni fino alla data:", 360, 390, 2900},
                                    "Text2", 3360, 360, core::gToday),
                         Combo1, Box{Box::Kind::Option, "Option1", "Mastri", 360, 1440, 1500, true},
                         Box{Box::Kind::Option, "Option2", "Conti", 2160, 1440, 1500},
                         core::ChoicePreview{.left = 360, .top = 1980}},
               .buttons = {.okLeft = 1200, .cancelLeft = 3360, .top = 2760},
               .print = [this] {
                   if (Option1->isChecked())
                       PrintMasterForecastBudget();
                   else if (Option2->isChecked())
                       PrintForecastBudget();
               }});
    // Dates and captions are fetched by position, options by name, so the names must match those
    // given in the parts above.
    Label1 = choice_->caption(0);
    Text2 = choice_->date(0);
    Option1 = choice_->option("Option1");
    Option2 = choice_->option("Option2");
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    core::InstallEditPopup(Combo1);
    formLoad();
}

void riep3::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // A list to choose from: no other value can reach the month's index.
    for (int month = 1; month <= 12; ++month) Combo1->addItem(QString::number(month));
    // Preselects the current month: a gToday of 15/07/2024 gives "07", so 7, and index 6 shows
    // "7". Text that is no number converts to 0, which the clamp raises to 1, so the index stays
    // between 0 and 11.
    Combo1->setCurrentIndex(std::clamp(core::gToday.mid(3, 2).toInt(), 1, 12) - 1);
}

void riep3::command1Click() { choice_->Confirm(); }

void riep3::Command2Click() { choice_->Cancel(); }

void riep3::PrintForecastBudget() { PrintBudget(ForecastLevel::Accounts); }

void riep3::PrintMasterForecastBudget() { PrintBudget(ForecastLevel::Masters); }

void riep3::PrintBudget(ForecastLevel level) {
    // Starts before the rows are read and goes to EndPrint, so it spans both the calculation and
    // the printing.
    const core::ReportWatch watch;
    std::vector<SummaryRow> rows;
    {
        // The inner block ends the hourglass before the preview or printer is started.
        core::WaitCursor hourglass;
        // The list index starts at 0 and the months at 1: index 6 asks for month 7.
        rows =
            ForecastBudgetRows(level, Combo1->currentIndex() + 1, core::DateToKey(Text2->text()));
    }
    SummaryLayout layout;
    layout.heading = {
        .date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
        .title = QStringLiteral("BILANCIO PREVISIONALE"),
        .companyName = core::store::CompanyInUse().companyName,
        .columns = SummaryColumnsHeading(kColumns, {u"Importo", u"Previsione", u"+/-"}),
        .linesPerPage = core::gLinesPerPage};
    // One column for each amount named in the heading.
    layout.columns = 3;
    layout.ruleLength = 73;
    WriteRevenueCostReport(core::BeginPrint(Check1->isChecked()), rows, layout);
    core::EndPrint(watch);
}

}  // namespace account_reports
