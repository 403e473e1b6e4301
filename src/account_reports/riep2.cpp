/*
 * Asks for a period and a preview choice, then prints the summary of revenues and costs. OK has
 * the two dates checked and turned into range keys, the rows are collected for that range, and the
 * shared report writer puts them on the target that BeginPrint answers. EndPrint must follow the
 * writing; the window then closes itself.
 */
#include "account_reports/riep2.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "account_reports/date_fields.h"
#include "account_reports/summary_rows.h"
#include "core/print_preview_window.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/report_printer.h"
#include "core/runtime.h"
#include "core/window_controls.h"
#include "platform/masked_edit.h"

namespace accountreports {

riep2::riep2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("riep2"));
    setWindowTitle(QStringLiteral("Stampa riepilogo generale"));
    setFixedSize(core::Px(5400), core::Px(3000));
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 480, 390, 1500);
    text1 = MakeDateField(this, QStringLiteral("text1"), 2160, 360, core::gYearStartDate);
    Label2 = core::MakeLabel(this, "Label2", "Alla data:", 480, 870, 1500);
    Text2 = MakeDateField(this, QStringLiteral("Text2"), 2160, 840, core::gToday);
    Check1 = core::MakeCheck(this, "Check1", "Anteprima di stampa", 480, 1440, 3000);
    const core::OkCancel buttons = core::MakeOkCancel(this, 840, 3000, 2100);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &riep2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &riep2::Command2Click);
    formLoad();
}

void riep2::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void riep2::command1Click() {
    QString fromKey;
    QString toKey;
    // The keys are used only when CheckPeriod accepts the dates; otherwise nothing is read or
    // printed and the window stays open for a correction.
    if (CheckPeriod(text1, Text2, &fromKey, &toKey)) PrintCostRevenueSummary(fromKey, toKey);
}

void riep2::Command2Click() { close(); }

void riep2::PrintCostRevenueSummary(const QString& fromKey, const QString& toKey) {
    std::vector<SummaryRow> rows;
    {
        // The inner block ends the wait cursor's life once the rows are collected, before
        // BeginPrint is called.
        core::WaitCursor hourglass;
        rows = CostRevenueSummaryRows({.from = fromKey, .to = toKey});
    }
    // The column count and rule length keep their defaults, one amount and 45, which are the
    // values of the general summary.
    SummaryLayout layout;
    layout.heading = {.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
                      .title = QStringLiteral("RIEPILOGO RICAVI E COSTI"),
                      .companyName = core::gCompanyReadBuffer.companyName,
                      .columns = QStringLiteral("Descrizione") + QString(25, QLatin1Char(' ')) +
                                 QStringLiteral("Totale importi registrati"),
                      .linesPerPage = core::gLinesPerPage};
    WriteRevenueCostReport(core::BeginPrint(Check1->isChecked()), rows, layout);
    core::EndPrint();
    close();
}

}  // namespace accountreports
