/*
 * Packs a row's cells into one UTF-16 text and walks it from the front to reach a cell, so finding
 * cell i takes i steps. packed_ holds exactly written_ cells, count_ is never below written_, and
 * the cells between the two are empty and take no characters. AppendLength and ReadLength must
 * agree on the form of a length. Writer fills a buffer in the same layout, and Take turns it into
 * a row.
 */
#include "vat_communication/row_cells.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>

#include "core/utf8_text.h"

namespace vat_communication {

namespace {

// A cell's length takes one character, or for a length of 0xFFFF and more this mark and two
// characters more (its high and low halves).
constexpr char16_t kLongCell = 0xFFFF;

// 65535 itself needs the long form, since written plainly it would be read as the mark. A length
// of 70000 (0x11170) becomes 0xFFFF, 0x0001, 0x1170.
template <class Buffer>
void AppendLength(Buffer& packed, qsizetype length) {
    if (length < kLongCell) {
        packed.append(char16_t(length));
        return;
    }
    const auto value = static_cast<quint32>(length);
    packed.append(kLongCell);
    packed.append(char16_t(value >> 16));
    packed.append(char16_t(value & 0xFFFF));
}

// The length written at `at` and the characters it takes.
struct CellLength {
    qsizetype value;
    qsizetype size;
};
CellLength ReadLength(const char16_t* at) {
    if (at[0] != kLongCell) return {at[0], 1};
    return {(qsizetype(at[1]) << 16) | at[2], 3};
}

const char16_t* Characters(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.constData());
}

}  // namespace

RowCells::RowCells(const QStringList& cells) {
    for (const QString& cell : cells) append(cell);
}

RowCells::RowCells(std::initializer_list<QString> cells) {
    for (const QString& cell : cells) append(cell);
}

RowCells::Span RowCells::Find(qsizetype i) const {
    const char16_t* packed = Characters(packed_);
    qsizetype at = Start(i);
    const CellLength length = ReadLength(packed + at);
    return {at + length.size, length.value};
}

// The cells "ab", "" and "c" are packed as 2, a, b, 0, 1, c: Start(2) steps from 0 to 3 to 4.
qsizetype RowCells::Start(qsizetype i) const {
    const char16_t* packed = Characters(packed_);
    qsizetype at = 0;
    for (; i > 0; --i) {
        const CellLength length = ReadLength(packed + at);
        at += length.size + length.value;
    }
    return at;
}

QStringView RowCells::View(qsizetype i) const {
    assert(i >= 0 && i < count_);
    if (i >= written_) return {};
    const Span span = Find(i);
    return QStringView(packed_).sliced(span.at, span.length);
}

QStringList RowCells::mid(qsizetype position, qsizetype length) const {
    // The end is counted from the position as given, even a negative one: mid(-1, 3) gives cells 0
    // and 1.
    const qsizetype end = length < 0 ? count_ : std::min(count_, position + length);
    QStringList cells;
    for (qsizetype i = std::max<qsizetype>(position, 0); i < end; ++i) cells << at(i);
    return cells;
}

void RowCells::Set(qsizetype i, QStringView text) {
    assert(i >= 0);
    count_ = std::max(count_, i + 1);
    if (i >= written_) {
        if (text.isEmpty()) return;  // cells past the last one written are empty
        // With two cells written and i at 5, cells 2 to 4 each get a zero length, or Start would
        // count the new cell as cell 2.
        for (; written_ < i; ++written_) AppendLength(packed_, 0);
        AppendLength(packed_, text.size());
        packed_.append(text);
        ++written_;
        return;
    }
    const qsizetype start = Start(i);
    const CellLength old = ReadLength(Characters(packed_) + start);
    // The length is replaced along with the characters, as it may change from one character to
    // three.
    QString cell;
    AppendLength(cell, text.size());
    cell.append(text);
    packed_.replace(start, old.size + old.value, cell);
}

void RowCells::append(QStringView text) {
    // Empty cells that were only counted are written first, so that after resize(3) on an empty
    // row the new text becomes cell 3.
    for (; written_ < count_; ++written_) AppendLength(packed_, 0);
    AppendLength(packed_, text.size());
    packed_.append(text);
    count_ = ++written_;
}

void RowCells::resize(qsizetype count) {
    count = std::max<qsizetype>(count, 0);
    if (count < written_) {
        packed_.truncate(Start(count));
        written_ = count;
    }
    count_ = count;
}

bool operator==(const RowCells& a, const RowCells& b) {
    if (a.count_ != b.count_) return false;
    // Equal rows may be packed differently, as trailing empty cells can be written or only
    // counted, so a mismatch here decides nothing yet.
    if (a.written_ == b.written_ && a.packed_ == b.packed_) return true;
    for (qsizetype i = 0; i < a.count_; ++i)
        if (a.View(i) != b.View(i)) return false;
    return true;
}

void RowCells::Writer::Begin(qsizetype length) {
    AppendLength(packed_, length);
    ++count_;
}

void RowCells::Writer::Add(QStringView text) {
    Begin(text.size());
    packed_.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

void RowCells::Writer::Add(std::string_view utf8) {
    // Assumes one character per byte. Otherwise the length is wrong too ("è" is two bytes but one
    // character), so the cell is taken back from its start.
    const qsizetype before = packed_.size();
    const auto length = static_cast<qsizetype>(utf8.size());
    Begin(length);
    const qsizetype at = packed_.size();
    packed_.resize(at + length);
    if (core::WidenAscii(utf8, packed_.data() + at)) return;
    // Not plain ASCII: the cell written again from its UTF-16.
    packed_.resize(before);
    --count_;
    Add(core::TextOf(utf8));
}

void RowCells::Writer::AddNumber(long long value) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    Add(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

RowCells RowCells::Writer::Take() {
    RowCells cells;
    cells.packed_ = QStringView(packed_.data(), packed_.size()).toString();
    cells.written_ = cells.count_ = count_;
    packed_.clear();
    count_ = 0;
    return cells;
}

}  // namespace vat_communication
