/*
 * Prints the revenue and cost totals of a period chosen by two dates. The constructor gives the
 * dates and the preview box to a PrintChoice, whose callback turns the dates into keys and calls
 * PrintCostRevenueSummary. That method reads the rows, writes the report and closes the window, so
 * a new period needs the window opened again.
 */
#include "account_reports/windows/general_summary_print_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "account_reports/summary_rows.h"
#include "account_reports/windows/date_fields.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"

namespace account_reports {

riep2::riep2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("riep2"));
    setWindowTitle(QStringLiteral("Stampa riepilogo generale"));
    setFixedSize(core::Px(5400), core::Px(3000));
    // periodInOrder is set here because the report needs a first and a last date; riep3, with its
    // single date, leaves it out.
    choice_ =
        new core::PrintChoice(this, {.parts = {PeriodDate({"Label1", "Dalla data:", 480, 390, 1500},
                                                          "text1", 2160, 360, core::gYearStartDate),
                                               PeriodDate({"Label2", "Alla data:", 480, 870, 1500},
                                                          "Text2", 2160, 840, core::gToday),
                                               core::ChoicePreview{.left = 480, .top = 1440}},
                                     .buttons = {.okLeft = 840, .cancelLeft = 3000, .top = 2100},
                                     .periodInOrder = true,
                                     .print = [this] {
                                         // Both fields are read when the callback runs, so the
                                         // keys follow what the user typed and not the starting
                                         // dates.
                                         PrintCostRevenueSummary(core::DateToKey(text1->text()),
                                                                 core::DateToKey(Text2->text()));
                                     }});
    // Captions and dates are numbered in the order of the parts: 0 is the first date, 1 the last.
    // Swapping the parts would swap the two ends of the period.
    Label1 = choice_->caption(0);
    text1 = choice_->date(0);
    Label2 = choice_->caption(1);
    Text2 = choice_->date(1);
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    formLoad();
}

void riep2::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void riep2::command1Click() { choice_->Confirm(); }

void riep2::Command2Click() { choice_->Cancel(); }

void riep2::PrintCostRevenueSummary(const QString& fromKey, const QString& toKey) {
    // Must exist before the rows are read, since EndPrint closes the report with it.
    const core::ReportWatch watch;
    std::vector<SummaryRow> rows;
    {
        // The hourglass covers the reading alone and is gone when the report is written.
        core::WaitCursor hourglass;
        rows = CostRevenueSummaryRows({.from = fromKey, .last = toKey});
    }
    SummaryLayout layout;
    // "Descrizione" has 11 characters and 25 blanks follow, so the amount's heading starts after
    // 36 characters. The number of columns and the rule length keep the defaults of SummaryLayout,
    // unlike in riep3.
    layout.heading = {.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
                      .title = QStringLiteral("RIEPILOGO RICAVI E COSTI"),
                      .companyName = core::store::CompanyInUse().companyName,
                      .columns = QStringLiteral("Descrizione") + QString(25, QLatin1Char(' ')) +
                                 QStringLiteral("Totale importi registrati"),
                      .linesPerPage = core::gLinesPerPage};
    WriteRevenueCostReport(core::BeginPrint(Check1->isChecked()), rows, layout);
    core::EndPrint(watch);
    close();
}

}  // namespace account_reports
