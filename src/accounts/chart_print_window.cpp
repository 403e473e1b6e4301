/*
 * Offers the print of the chart of accounts in a fixed-size window, where the user picks the order
 * and whether to preview. Both choices are read only when command1 is clicked. The click starts
 * the print, has WriteChartReport write the body and then ends the print, in that order, because
 * the report needs a control whose document is already started.
 */
#include "accounts/chart_print_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_report.h"
#include "core/print_preview_window.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/report_printer.h"
#include "core/runtime.h"
#include "core/window_controls.h"

namespace accounts {

STPC::STPC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STPC"));
    setWindowTitle(QStringLiteral("Stampa Piano dei Conti"));
    setFixedSize(core::Px(4800), core::Px(2900));
    Option1 = core::MakeOption(this, "Option1", "Alfabetico", 480, 300, 2400);
    Option2 = core::MakeOption(this, "Option2", "Per mastro", 480, 700, 2400);
    auto* order = new QButtonGroup(this);
    order->addButton(Option1);
    order->addButton(Option2);
    // One option starts checked and the group keeps the two exclusive, so command1Click can test
    // Option1 alone.
    Option2->setChecked(true);
    Check3 = core::MakeCheck(this, "Check3", "Anteprima di stampa", 480, 1200, 3000);
    command1 = core::MakeButton(this, "command1", "OK", 720, 1900);
    Command2 = core::MakeCancelButton(this, "Command2", 2520, 1900);
    connect(command1, &QPushButton::clicked, this, &STPC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &STPC::Command2Click);
    core::TakeBackground(*this);
}

void STPC::command1Click() {
    platform::PrintControl& control = core::BeginPrint(Check3->isChecked());
    ChartReportPage page;
    // Taken once, so a print that runs past midnight carries one date on every page.
    page.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy"));
    page.companyName = core::gCompanyReadBuffer.companyName;
    page.linesPerPage = core::gLinesPerPage;
    WriteChartReport(control, Option1->isChecked() ? ChartReportOrder::Alphabetical
                                                   : ChartReportOrder::ByMaster,
                     page);
    // WriteChartReport returns nothing: a failed read or a total out of range takes effect here,
    // where the document is dropped.
    core::EndPrint();
}

void STPC::Command2Click() { close(); }

}  // namespace accounts
