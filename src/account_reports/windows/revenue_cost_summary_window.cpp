/*
 * Shows the registered revenues and costs side by side with their totals and result. The
 * constructor places the controls at their design positions, ShowListsWhole then widens and
 * realigns them to fit whole lines, and formLoad places the window and fills it. Filling reads the
 * summary rows once, sorts them by nature into the two lists and adds up each side; if an amount
 * leaves the range, the figures are withheld and the user is told.
 */
#include "account_reports/windows/revenue_cost_summary_window.h"

#include <QLabel>
#include <QListWidget>

#include "account_reports/summary_rows.h"
#include "core/windows/domain_fields.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/amounts.h"
#include "platform/currency.h"

namespace account_reports {

RIEP1::RIEP1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RIEP1"));
    setWindowTitle(QStringLiteral("Riepilogo costi e ricavi"));
    setFixedSize(core::Px(12720), core::Px(6540));
    Label2 = core::MakeLabel(this, "Label2", "Ricavi", 240, 180, 6000);
    Label1 = core::MakeLabel(this, "Label1", "Costi", 6480, 180, 6000);
    List1 = core::Place(new QListWidget(this), "List1", 240, 480, 6000, 4800);
    list2 = core::Place(new QListWidget(this), "list2", 6480, 480, 6000, 4800);
    Label3 = core::MakeLabel(this, "Label3", QString(), 240, 5400, 6000);
    Label4 = core::MakeLabel(this, "Label4", QString(), 6480, 5400, 6000);
    Label5 = core::MakeLabel(this, "Label5", QString(), 240, 5880, 12240);
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (QWidget* control :
         {static_cast<QWidget*>(List1), static_cast<QWidget*>(list2), static_cast<QWidget*>(Label3),
          static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5)})
        control->setFont(core::FieldFont());
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Comes before formLoad because it can enlarge the window, which is then placed at its final
    // size.
    ShowListsWhole();
    formLoad();
    core::CloseOnEscape(this);
}

void RIEP1::ShowListsWhole() {
    // Each list shows its lines whole; the costs stand to the right of the revenues, each
    // total under its list and the result under both.
    core::ShowWholeLines(*List1, SummaryLineLength(1));
    core::ShowWholeLines(*list2, SummaryLineLength(1));
    // The design gap between the lists, measured from List1's design width because its real width
    // may just have changed: 6480 - (240 + 6000) leaves 240 units, converted to pixels.
    const int gap = list2->x() - (List1->x() + core::Px(6000));
    list2->move(List1->x() + List1->width() + gap, list2->y());
    Label1->move(list2->x(), Label1->y());
    Label3->resize(List1->width(), Label3->height());
    Label4->setGeometry(list2->x(), Label4->y(), list2->width(), Label4->height());
    // Stretches the result from its own left edge to the right edge of list2, so that it stays
    // centred under both lists.
    Label5->resize(list2->x() + list2->width() - Label5->x(), Label5->height());
    core::GrowToHoldControls(*this);
}

void RIEP1::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    FillCostRevenueLists();
}

void RIEP1::FillCostRevenueLists() {
    // Has to be in place before the first sum, so that Exceeded covers the rows, both totals and
    // the difference.
    const platform::AmountRangeWatch amounts;
    core::WaitCursor hourglass;
    List1->clear();
    list2->clear();
    platform::Currency revenues;
    platform::Currency costs;
    // No period is passed, while riep2 gives a first and a last key.
    for (const SummaryRow& row : CostRevenueSummaryRows({})) {
        // List lines are shown as they are: the list shows "&" as it is.
        const QString line = SummaryLine(row.name, row.amounts);
        // A row of another nature enters neither list and neither total.
        if (row.nature == QLatin1String("r")) {
            List1->addItem(line);
            revenues += row.amounts[0];
        } else if (row.nature == QLatin1String("c")) {
            list2->addItem(line);
            costs += row.amounts[0];
        }
    }
    // Costs above revenues give a negative result: 1000 less 1200 shows -200. It is computed
    // before the range check because the subtraction can overflow too.
    const platform::Currency result = revenues - costs;
    // The lists are already filled here, so they are emptied again; the total labels have not been
    // written yet.
    if (amounts.Exceeded()) {  // no figure is shown
        List1->clear();
        list2->clear();
        core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    Label3->setText(platform::FormatAmount(revenues));
    Label4->setText(platform::FormatAmount(costs));
    Label5->setText(platform::FormatAmount(result));
}

}  // namespace account_reports
