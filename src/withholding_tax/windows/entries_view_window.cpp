/*
 * Lists the withholding entries between two typed dates in a grid and totals the tax withheld. The
 * constructor builds the controls, and formLoad sets up the columns and presets the first date.
 * Leaving the second date field runs ListWithholdingEntries, which reads the entries, fills the
 * rows and adds up the total. One column table drives headings, widths and alignments for both the
 * setup and the rows.
 */
#include "withholding_tax/windows/entries_view_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "core/dates.h"
#include "core/report_columns.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "withholding_tax/entry_reads.h"
#include "withholding_tax/report_text.h"

namespace withholding_tax {

namespace {

constexpr int kReadPosition = 8853;

// A stored amount to the cent, rounded once.
QString StoredAmount(double stored) {
    return platform::FormatAmount(platform::Currency::FromDoubleAsShown(stored));
}

struct Column {
    const char* heading;
    int width;  // pixels; an amount column at the least as wide as its widest figure
    Qt::Alignment headingAlignment;
    Qt::Alignment cellAlignment;
    std::optional<core::Domain> figures = std::nullopt;  // an amount column's
};
// A column's place here is its index in the grid, so the strings of a row in
// ListWithholdingEntries must follow the same order. Columns with `figures` can be widened to fit
// their widest value; the others, the percentage included, keep the width given.
const Column kColumns[] = {
    {"Data", 85, Qt::AlignLeft, Qt::AlignLeft},
    {"Fornitore", 230, Qt::AlignLeft, Qt::AlignLeft},
    {"Imp. soggetto", 100, Qt::AlignRight, Qt::AlignRight, core::Domain::Amount},
    {"%", 50, Qt::AlignHCenter, Qt::AlignRight},
    {"Rit. acconto", 100, Qt::AlignRight, Qt::AlignRight, core::Domain::Amount},
    {"Non soggetto", 100, Qt::AlignRight, Qt::AlignRight, core::Domain::Amount},
    {"Corrisposto", 100, Qt::AlignRight, Qt::AlignRight, core::Domain::Total},
    {"Causale", 230, Qt::AlignLeft, Qt::AlignLeft},
};

}  // namespace

VISRA::VISRA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VISRA"));
    setWindowTitle(QStringLiteral("Visualizzazione registrazioni ritenute d'acconto"));
    setFixedSize(core::Px(15600), core::Px(6650));
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 240, 270, 1200);
    // The year preset is a date typed here: only nothing or the empty mask take today's date.
    text1 = core::MakeDateField(this, "text1", 1500, 240,
                                {.yearPresetIsNoDate = false,
                                 .noDateBecomes = core::Today,
                                 .check = core::DateCheck::OpenYear});
    Label2 = core::MakeLabel(this, "Label2", "Alla data:", 3300, 270, 1100);
    // Leaving this field is what fills the grid; the first date has no such action, so changing it
    // alone lists nothing. The check here is the range 1900 to 2099, while the first date is
    // checked against the open year.
    text2 = core::MakeDateField(this, "text2", 4440, 240,
                                {.yearPresetIsNoDate = false,
                                 .noDateBecomes = core::Today,
                                 .check = core::DateCheck::Range1900To2099,
                                 .left = [this] { ListWithholdingEntries(); }});
    XPLV1 = core::Place(new QTreeWidget(this), "XPLV1", 240, 780, 15120, 5160);
    Label4 = core::MakeLabel(this, "Label4", "Totale rit.acconto:", 9600, 6150, 2200);
    Label3 = core::MakeLabel(this, "Label3", "", 11850, 6150, 1800);
    Label3->setFont(core::FieldFont());
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label must have room for the widest total before formLoad runs, since the window is
    // grown there to hold its controls.
    core::ShowWhole(*Label3, core::WidestMoneyText());
    formLoad();
    core::CloseOnEscape(this);
}

void VISRA::formLoad() {
    SetUpWithholdingColumns();  // (the window grows with its columns before it is placed)
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    // Only the first date is preset here, to the start of the year; the second keeps what its
    // field was made with.
    text1->setText(core::gYearStartDate);
    text1->setFocus();
}

void VISRA::SetUpWithholdingColumns() {
    XPLV1->setRootIsDecorated(false);
    XPLV1->setUniformRowHeights(true);
    XPLV1->setFont(QFont(QStringLiteral("Courier New"), 9));
    XPLV1->header()->setFont(XPLV1->font());
    // Otherwise the header would stretch the last column over the free space and override the
    // width set for it below.
    XPLV1->header()->setStretchLastSection(false);
    XPLV1->setColumnCount(std::size(kColumns));
    QStringList headings;
    for (const Column& column : kColumns) headings << QString::fromUtf8(column.heading);
    XPLV1->setHeaderLabels(headings);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const Column& column = kColumns[i];
        // The table's width is a minimum for amount columns: with 100 in the table, a widest
        // figure needing 120 pixels gives 120, and one needing 80 leaves 100.
        XPLV1->setColumnWidth(
            i, column.figures ? std::max(column.width, core::CellWidthShowing(
                                                           XPLV1->font(),
                                                           core::WidestShownValue(*column.figures)))
                              : column.width);
        XPLV1->headerItem()->setTextAlignment(i, column.headingAlignment | Qt::AlignVCenter);
    }
    // The list shows its columns whole beside its scroll bar, and the window holds it.
    core::ShowWholeColumns(*XPLV1, QWIDGETSIZE_MAX);
    // Has to follow the widening of the grid, because the window is sized from the controls as
    // they then stand.
    core::GrowToHoldControls(*this);
}

void VISRA::ListWithholdingEntries() {
    // Stands before the first conversion so that it covers the formatting of every cell as well as
    // the running total.
    const platform::AmountRangeWatch amounts;
    core::WaitCursor hourglass;
    XPLV1->clear();
    platform::Currency total;
    // Both dates are included. If the read fails midway, the entries read until then are still
    // returned, and the rows and the total cover just those.
    const std::vector<EntryLine> lines = ReadEntries(
        core::DateToKey(text1->text()), core::DateToKey(text2->text()), kReadPosition);
    for (const EntryLine& line : lines) {
        const core::WithholdingTaxRecord& e = line.entry;
        // Constructing the item with the tree as parent appends it and gives the tree ownership,
        // so clear() deletes the rows.
        auto* row = new QTreeWidgetItem(
            XPLV1, QStringList{core::KeyToDate(e.entryDate), line.supplierName,
                               StoredAmount(e.taxableAmount),
                               core::PlainAmount(platform::Currency::FromDouble(e.withholdingRate)),
                               StoredAmount(e.withheldAmount), StoredAmount(e.notSubjectAmount),
                               StoredAmount(e.paidAmount), e.reason});
        for (int i = 0; i < int(std::size(kColumns)); ++i)
            row->setTextAlignment(i, kColumns[i].cellAlignment | Qt::AlignVCenter);
        // The total adds amounts already rounded to the cent, not the finer stored ones: three
        // amounts of 2.004 give 6.00, where their unrounded sum would show 6.01.
        total += platform::Currency::FromStored(e.withheldAmount).RoundToShownCent();
    }
    // Tested only after the loop, since any cell or the sum itself may have gone out of range. The
    // rows already added are removed and the old total is cleared, so neither a partial list nor a
    // stale figure stays on view.
    if (amounts.Exceeded()) {  // no figure is shown
        XPLV1->clear();
        Label3->clear();
        core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    Label3->setText(platform::FormatAmount(total));
}

}  // namespace withholding_tax
