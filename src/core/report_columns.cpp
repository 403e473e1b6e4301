/*
 * Turns amounts into plain or grouped text, sets them in report columns and shifts headings to
 * match. The column functions build on the formatting ones, with variants that show zero as an
 * empty text. AmountColumnWidth derives a width from a domain's widest value, and WidenedHeading
 * moves captions by that same width.
 */
#include "core/report_columns.h"

#include <cassert>

#include "platform/amounts.h"

namespace core {

// At least doubles the buffer, so repeated growth stays cheap: from capacity 100, a size of 120
// gives 200 and one of 250 gives 250.
void LineText::Grow(qsizetype size) {
    const qsizetype capacity = std::max(size, 2 * capacity_);
    auto heap = std::make_unique<char16_t[]>(static_cast<std::size_t>(capacity));
    std::copy_n(data_, size_, heap.get());
    std::fill(heap.get() + size_, heap.get() + capacity, kBlank);
    // Only after the copy, as data_ may point into the buffer released here.
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
}

QString PlainAmount(platform::Currency amount) {
    return platform::FormatPlainAmount(amount);
}

QString PlainAmountOrEmpty(platform::Currency amount) {
    return amount.IsZero() ? QString() : PlainAmount(amount);
}

QString GroupedAmount(platform::Currency amount) {
    return platform::FormatAmount(amount);
}

QString GroupedAmountOrEmpty(platform::Currency amount) {
    return amount.IsZero() ? QString() : GroupedAmount(amount);
}

QString AmountColumn(platform::Currency amount, int width) {
    return RightColumn(GroupedAmount(amount), width);
}

QString AmountColumnApart(platform::Currency amount, int width) {
    return RightColumnApart(GroupedAmount(amount), width);
}

QString AmountColumnApartOrEmpty(platform::Currency amount, int width) {
    return RightColumnApart(GroupedAmountOrEmpty(amount), width);
}

int AmountColumnWidth(Domain domain) {
    return static_cast<int>(WidestShownValue(domain).size()) + 1;
}

// Columns must come in heading order, since each search starts after the caption before. A column
// designed 10 wide that needs 13 gets 3 blanks before its caption; one already wide enough stays
// put.
QString WidenedHeading(QString heading, std::span<const DesignedColumn> columns) {
    qsizetype from = 0;
    for (const DesignedColumn& column : columns) {
        const qsizetype at = heading.indexOf(column.caption, from);
        assert(at >= 0);  // a caption of the heading's own text
        if (at < 0) continue;
        const qsizetype growth = std::max(0, AmountColumnWidth(column.domain) - column.designWidth);
        heading.insert(at, QString(growth, QLatin1Char(' ')));
        from = at + growth + column.caption.size();
    }
    return heading;
}

QString MacronRule(int length) { return QString(length, QChar(0x00AF)); }

}  // namespace core
