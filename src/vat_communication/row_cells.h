// RowCells: the cells of one row of a communication list (cell 1 at 0), kept as one text that
// holds each cell's length and then its characters, one cell after the other; the cells past
// the last one written are empty. A row costs one text however many cells it has, and it is
// freed with one release of that text: a load makes 40,000 to 60,000 rows of six or seven
// cells, and report_bench's communication loaders run at 1.60-1.61 times raw SQLite with one
// allocation a row, 3.05-3.24 times with a list of texts, one allocation a cell (bench/RESULTS.md;
// target 2.0).
//
// It is read and written as a list of texts: at, value, [], mid and a QStringList made of it
// give each cell's text (an empty cell as a null text); a cell set, a cell appended or the
// count changed writes the row's own text again. Two rows' cells are equal when they have as
// many cells and each cell's text is the same.
//
//   RowCells cells = {"01234567890", "05/03/2011"};
//   cells.resize(9);                  // seven empty cells more
//   cells.Set(3, QStringLiteral("3000"));
//
//   RowCells::Writer row;             // a load's rows, written cell after cell
//   row.Add(party.vatNumber); row.AddNumber(12);
//   TransactionRow{..., row.Take(), ...};
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <initializer_list>
#include <string_view>

namespace vat_communication {

class RowCells {
public:
    RowCells() = default;
    RowCells(const QStringList& cells);  // NOLINT: a list of texts is a row's cells
    RowCells(std::initializer_list<QString> cells);

    qsizetype size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    // Cell i's characters; empty past the last cell written. i in 0..size()-1.
    QStringView View(qsizetype i) const;
    // Cell i's text (a null text for an empty cell); i in 0..size()-1.
    QString at(qsizetype i) const { return Text(View(i)); }
    QString operator[](qsizetype i) const { return at(i); }
    // Cell i's text, or a null text when there is no cell i.
    QString value(qsizetype i) const { return i >= 0 && i < count_ ? at(i) : QString(); }
    // The texts of `length` cells from `position` (to the last cell with -1), as QList::mid.
    QStringList mid(qsizetype position, qsizetype length = -1) const;
    QStringList toList() const { return mid(0); }
    operator QStringList() const { return toList(); }  // NOLINT: read as a list of texts

    // Sets cell i's text (i from 0), the row growing to hold cell i.
    void Set(qsizetype i, QStringView text);
    void append(QStringView text);
    RowCells& operator<<(const QString& text) {
        append(text);
        return *this;
    }
    // `count` cells: empty ones added at the end, or the last ones taken off.
    void resize(qsizetype count);

    friend bool operator==(const RowCells& a, const RowCells& b);
    friend bool operator==(const RowCells& a, const QStringList& b) { return a == RowCells(b); }

    // A row's cells written one after the other into a buffer of its own, then taken as one
    // text.
    class Writer {
    public:
        void Add(QStringView text);
        // A stored text (UTF-8).
        void Add(std::string_view utf8);
        // The decimal text of a whole number, as QString::number writes it.
        void AddNumber(long long value);
        RowCells Take();

    private:
        // A new cell of `length` characters, written next.
        void Begin(qsizetype length);

        QVarLengthArray<char16_t, 256> packed_;
        qsizetype count_ = 0;
    };

private:
    static QString Text(QStringView cell) { return cell.isEmpty() ? QString() : cell.toString(); }
    // Where cell `i` (< written_) starts in packed_, past its length, and its length.
    struct Span {
        qsizetype at;
        qsizetype length;
    };
    Span Find(qsizetype i) const;
    // The offset in packed_ where cell `i` (<= written_) would begin.
    qsizetype Start(qsizetype i) const;

    QString packed_;         // each cell written: its length, then its characters
    qsizetype written_ = 0;  // the cells packed_ holds; those after them are empty
    qsizetype count_ = 0;
};

}  // namespace vat_communication
