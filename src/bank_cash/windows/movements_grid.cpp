/*
 * A read-only table of movements in which the date cells of consecutive rows of one day are
 * merged. The constructor lays out the columns, with or without the reference, and makes the
 * figure columns wide enough for their widest figure. ShowRows replaces the whole content, and
 * CellText and DateSpan read back what the table shows.
 */
#include "bank_cash/windows/movements_grid.h"

#include <QHeaderView>
#include <algorithm>

#include "core/value_domains.h"
#include "core/windows/domain_fields.h"
#include "core/windows/window_controls.h"
#include "platform/amounts.h"
#include "platform/currency.h"

namespace bank_cash {

using platform::Currency;
using platform::FormatAmount;
using platform::FormatAmountOrEmpty;

namespace {

struct Column {
    const char* heading;
    int width;  // twips
    Qt::Alignment alignment;
};
// The position in this array is the column number. The two constants below and the texts in
// ShowRows rely on the order, and a grid without references uses the first five entries, so
// "Riferimento" has to stay last.
constexpr Column kColumns[] = {
    {"Data", 1350, Qt::AlignLeft},   {"Descrizione", 4900, Qt::AlignLeft},
    {"Dare", 1400, Qt::AlignRight},  {"Avere", 1400, Qt::AlignRight},
    {"Saldo", 1400, Qt::AlignRight}, {"Riferimento", 4000, Qt::AlignLeft},
};

constexpr int kDebitColumn = 2;
constexpr int kBalanceColumn = 4;

}  // namespace

// The debit and credit show the widest figure their stored fields hold, the balance the
// widest the money type computes.
int MovementsGrid::WidestFigureWidth(int column) const {
    // Columns 2 to 4 hold figures. For the others 0 lets the std::max in the constructor keep the
    // width from the array.
    if (column < kDebitColumn || column > kBalanceColumn) return 0;
    const QString widest = column == kBalanceColumn
                               ? core::WidestMoneyText()
                               : core::WidestShownValue(core::Domain::Total);
    return core::CellWidthShowing(font(), widest);
}

MovementsGrid::MovementsGrid(QWidget* parent, bool withReference) : QTableWidget(parent) {
    const int columns = withReference ? 6 : 5;
    setColumnCount(columns);
    // Set before the loop below, because WidestFigureWidth measures with the grid's own font.
    setFont(core::FieldFont());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < columns; ++c) {
        auto* heading = new QTableWidgetItem(QString::fromLatin1(kColumns[c].heading));
        heading->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
        setHorizontalHeaderItem(c, heading);
        setColumnWidth(c, std::max(core::Px(kColumns[c].width), WidestFigureWidth(c)));
    }
}

void MovementsGrid::ShowRows(const std::vector<MovementRow>& rows) {
    clearSpans();
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    int mergeStart = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const MovementRow& row = rows[r];
        // A zero debit or credit is left blank, while the balance is written in each row. Six
        // texts are made even for a grid of five columns, where the loop stops before the
        // reference.
        QStringList texts = {row.Date(),
                             row.description,
                             FormatAmountOrEmpty(Currency::FromDoubleAsShown(row.debit)),
                             FormatAmountOrEmpty(Currency::FromDoubleAsShown(row.credit)),
                             FormatAmount(row.balance),
                             row.reference};
        for (int c = 0; c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
            setItem(r, c, item);
        }
        // Needs the rows of a day next to each other. For days A, A, A, B, row 1 sets a span of 2,
        // row 2 widens it to 3, and row 3 starts a new day without a span.
        if (r > 0 && rows[r - 1].dateKey != row.dateKey) mergeStart = r;
        if (r > mergeStart) setSpan(mergeStart, 0, r - mergeStart + 1, 1);
    }
    // Rows come in date order, so this brings the latest movement into view.
    if (!rows.empty()) setCurrentCell(rowCount() - 1, 0);
}

QString MovementsGrid::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Gives the number of rows merged at the row where a date starts and 0 for a row covered from
// above. With a day of three rows and then a day of one, rows 0 to 3 give 3, 0, 0 and 1. A row
// past the end gives 1.
int MovementsGrid::DateSpan(int row) const {
    for (int r = 0; r < rowCount();) {
        const int span = std::max(1, rowSpan(r, 0));
        if (r == row) return span;
        if (row < r + span) return 0;
        r += span;
    }
    return 1;
}

}  // namespace bank_cash
