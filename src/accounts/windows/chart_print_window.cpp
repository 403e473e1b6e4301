/*
 * Lets the user choose the order of the chart report and whether to preview it, then prints it. A
 * shared print-choice object builds the options and buttons and calls back into the window when
 * printing is wanted. The print runs from opening the output, through filling in the page data, to
 * writing the report and closing the output.
 */
#include "accounts/windows/chart_print_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_report.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"

namespace accounts {

STPC::STPC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STPC"));
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    setFixedSize(core::Px(4800), core::Px(2900));
    using Box = core::ChoiceBox;
    choice_ = new core::PrintChoice(
        this, {.parts = {Box{Box::Kind::Option, "Option1", "Alfabetico", 480, 300, 2400},
                         Box{Box::Kind::Option, "Option2", "Per mastro", 480, 700, 2400, true},
                         core::ChoicePreview{.left = 480, .top = 1200, .name = "Check3"}},
               .buttons = {.okLeft = 720, .cancelLeft = 2520, .top = 1900},
               .print = [this] { command1Click(); }});
    // The controls are fetched by the names given above, so a name changed in one place must
    // change in the other.
    Option1 = choice_->option("Option1");
    Option2 = choice_->option("Option2");
    Check3 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    core::TakeBackground(*this);
}

void STPC::command1Click() {
    // The watch is created before the output is opened and handed to EndPrint at the end, so it
    // spans the whole report.
    const core::ReportWatch watch;
    platform::PrintControl& control = core::BeginPrint(Check3->isChecked());
    ChartReportPage page;
    page.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy"));
    page.companyName = core::store::CompanyInUse().companyName;
    page.linesPerPage = core::gLinesPerPage;
    WriteChartReport(control, Option1->isChecked() ? ChartReportOrder::Alphabetical
                                                   : ChartReportOrder::ByMaster,
                     page);
    core::EndPrint(watch);
}

void STPC::Command2Click() { choice_->Cancel(); }

}  // namespace accounts
