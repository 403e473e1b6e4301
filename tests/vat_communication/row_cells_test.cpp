// A row's cells kept as one text: read as the list of texts they were made from, changed as
// that list would be, and written by a load into shared blocks.
#include "vat_communication/row_cells.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/qt_printers.h"

namespace {

using vat_communication::RowCells;

const QString kLong(70000, u'z');  // longer than one character can give as its length

void ExpectCells(const RowCells& cells, const QStringList& want) {
    ASSERT_EQ(cells.size(), want.size());
    EXPECT_EQ(cells.toList(), want);
    for (qsizetype i = 0; i < want.size(); ++i) {
        EXPECT_EQ(cells.at(i), want[i]) << i;
        EXPECT_EQ(cells.View(i), want[i]) << i;
        EXPECT_EQ(cells.at(i).isNull(), want[i].isEmpty()) << i;
    }
    EXPECT_TRUE(cells.value(want.size()).isNull());
    EXPECT_TRUE(cells.value(-1).isNull());
    EXPECT_EQ(cells.mid(1, 2), want.mid(1, 2));
    EXPECT_TRUE(cells == want);
    EXPECT_TRUE(cells == RowCells(want));
}

// Each list read back as it was made, and after each change as the list changed alike.
TEST(RowCells, ReadAndChangedAsTheListTheyWereMadeFrom) {
    using Change = std::function<void(RowCells&, QStringList&)>;
    const auto set = [](qsizetype i, QString text) -> Change {
        return [i, text](RowCells& cells, QStringList& list) {
            cells.Set(i, text);
            list[i] = text;
        };
    };
    const auto resize = [](qsizetype n) -> Change {
        return [n](RowCells& cells, QStringList& list) {
            cells.resize(n);
            list.resize(n);
        };
    };
    const auto append = [](QString text) -> Change {
        return [text](RowCells& cells, QStringList& list) {
            cells << text;
            list << text;
        };
    };
    const struct {
        const char* name;
        QStringList cells;
        std::vector<Change> changes;
    } cases[] = {
        {"none", {}, {append("a"), resize(3), append("d"), set(2, "c"), resize(0), append("")}},
        {"empty ones", {"", "", "x", ""}, {set(2, ""), resize(6), set(5, "f"), set(4, "")}},
        {"grown with empty cells", {"a", "b"}, {resize(9), set(8, "i"), append("j"), resize(4)}},
        {"changed in the middle",
         {"01234567890", "05/03/2011", "12", "3000", "-15"},
         {set(2, "123456"), set(0, ""), set(4, "7"), set(1, kLong), set(3, "")}},
        {"a long cell", {"a", kLong, "c"}, {set(1, "b"), set(0, kLong), resize(1), append("d")}},
        {"other characters", {"Città && figli", "€ 5", "àèìòù"}, {set(1, "£"), append("ß")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowCells cells = c.cells;
        QStringList list = c.cells;
        ExpectCells(cells, list);
        for (std::size_t n = 0; n < c.changes.size(); ++n) {
            SCOPED_TRACE(n);
            c.changes[n](cells, list);
            ExpectCells(cells, list);
        }
    }
}

// Rows are equal by their cells, whether an empty cell was written or left past the last one.
TEST(RowCells, EqualByTheirCells) {
    RowCells written = {"a", "", ""};
    RowCells grown = {"a"};
    grown.resize(3);
    EXPECT_TRUE(written == grown);
    grown.Set(2, u"c");
    EXPECT_FALSE(written == grown);
    written.Set(2, u"c");
    EXPECT_TRUE(written == grown);
    grown.resize(4);
    EXPECT_FALSE(written == grown);
    written.Set(3, u"");  // a cell set past the last one grows the row to hold it
    EXPECT_TRUE(written == grown);
    written.Set(5, u"f");
    EXPECT_EQ(written.toList(), (QStringList{"a", "", "c", "", "", "f"}));
    EXPECT_FALSE(RowCells({"ab", "c"}) == RowCells({"a", "bc"}));
}

// A load's rows written cell by cell: each row its own cells, numbers and stored texts as the
// program reads them, and a row changed leaves the others as made.
TEST(RowCells, WrittenByALoadCellByCell) {
    RowCells::Writer writer;
    std::vector<RowCells> rows;
    std::vector<QStringList> want;
    for (int n = 0; n < 300; ++n) {
        writer.Add(QStringView(u"01234567890"));
        writer.Add(std::string_view("05/03/2011"));
        writer.AddNumber(n - 150);
        writer.Add(std::string_view(n % 3 == 0 ? "Città" : ""));
        writer.Add(QStringView(n % 50 == 0 ? kLong : QString()));
        rows.push_back(writer.Take());
        want.push_back({"01234567890", "05/03/2011", QString::number(n - 150),
                        n % 3 == 0 ? QStringLiteral("Città") : QString(),
                        n % 50 == 0 ? kLong : QString()});
    }
    rows[7].Set(0, u"99");
    want[7][0] = QStringLiteral("99");
    rows[8].resize(9);
    want[8].resize(9);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(n);
        ExpectCells(rows[n], want[n]);
    }
    EXPECT_EQ(writer.Take().size(), 0);
}

}  // namespace
