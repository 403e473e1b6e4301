// VatCodeTotals: rows from the code table, lines added to every matching row, the classes, and
// the rate as the prints write it.
#include "vat_codes/vat_code_totals.h"

#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "support/qt_printers.h"

namespace vat_codes {
namespace {

using platform::Currency;

core::VatCodeRecord Code(const QString& code, double rate, int nonDeductible, const QString& text) {
    core::VatCodeRecord record;
    record.code = code;
    record.rate = rate;
    record.nonDeductiblePercent = static_cast<std::int16_t>(nonDeductible);
    record.description = text;
    return record;
}

TEST(VatCodeTotals, ALineAddsToEveryRowOfItsCodeRegardlessOfCase) {
    VatCodeRows table;
    table[0] = Code("22", 22, 0, "Ordinaria");
    table[3] = Code("ID", 22, 100, "Indetraibile");
    table[7] = Code("n4", 0, 0, "Esente");
    table[9] = Code("22", 22, 0, "Doppia");  // a code typed in two rows gets both
    VatCodeTotals totals(table);

    EXPECT_TRUE(totals.Add("22", Currency::FromCents(10000), Currency::FromCents(2200)));
    EXPECT_TRUE(totals.Add("id", Currency::FromCents(500), Currency::FromCents(110)));
    EXPECT_TRUE(totals.Add("N4 ", Currency::FromCents(700), platform::Currency()));
    EXPECT_FALSE(totals.Add("", Currency::FromCents(100), platform::Currency()));  // outside VAT
    EXPECT_FALSE(totals.Add("ZZ", Currency::FromCents(100), platform::Currency()));

    const auto& rows = totals.rows();
    EXPECT_EQ(rows[0].taxableTotal, Currency::FromCents(10000));
    EXPECT_EQ(rows[9].vatTotal, Currency::FromCents(2200));
    EXPECT_EQ(rows[3].vatTotal, Currency::FromCents(110));
    EXPECT_EQ(rows[7].taxableTotal, Currency::FromCents(700));
    EXPECT_TRUE(rows[1].code.isEmpty());
    EXPECT_FALSE(rows[1].HasTotals());
    EXPECT_EQ(rows[0].Class(), VatCodeClass::Normal);
    EXPECT_EQ(rows[3].Class(), VatCodeClass::NonDeductible);
    EXPECT_EQ(rows[7].Class(), VatCodeClass::Exempt);

    totals.ClearSums();
    for (const VatCodeTotalsRow& row : totals.rows()) EXPECT_FALSE(row.HasTotals());
    EXPECT_EQ(totals.rows()[0].description, "Ordinaria");
}

// A line whose code no row holds is left out, counted under its code as the line holds it; a
// line outside VAT (the empty code, blanks alone too) is not; ClearSums starts the count again.
TEST(VatCodeTotals, TheLinesOfACodeNoRowHoldsAreLeftOutAndCounted) {
    VatCodeRows table;
    table[0] = Code("22", 22, 0, "Ordinaria");
    VatCodeTotals totals(table);
    totals.Add("X9", Currency::FromCents(911367), Currency::FromCents(91137));
    totals.Add("", Currency::FromCents(100), platform::Currency());
    totals.Add("22", Currency::FromCents(100), Currency::FromCents(22), 3);
    totals.Add("Y1", Currency::FromCents(100), platform::Currency(), 4);
    totals.Add("X9", Currency::FromCents(100), Currency::FromCents(22));
    totals.Add("  ", Currency::FromCents(100), Currency::FromCents(22));  // blanks: no code
    totals.Add("Y1", platform::Currency(), platform::Currency(), 0);      // no line

    std::vector<std::pair<QString, int>> leftOut;
    for (const LeftOutCodes::Code& code : totals.leftOut().codes())
        leftOut.emplace_back(code.code, code.lines);
    EXPECT_EQ(leftOut, (std::vector<std::pair<QString, int>>{{"X9", 2}, {"Y1", 4}}));
    EXPECT_EQ(totals.rows()[0].vatTotal, Currency::FromCents(22));
    EXPECT_EQ(LeftOutCodesText(totals.leftOut()),
              "Righe non comprese nei totali perché il loro codice Iva non è nella tabella dei "
              "codici Iva: \"X9\" 2 righe, \"Y1\" 4 righe.");

    totals.ClearSums();
    EXPECT_TRUE(totals.leftOut().empty());
}

// Past the first ten codes the message counts the other codes and their lines.
TEST(LeftOutCodes, TheMessageListsTenCodesThenCountsTheOthers) {
    LeftOutCodes leftOut;
    leftOut.Add(QStringLiteral("C") + QChar(0x202E), 1);  // a code holding a direction override
    for (int i = 1; i <= 12; ++i) leftOut.Add(QStringLiteral("C%1").arg(i), i == 12 ? 5 : 1);
    const QString text = LeftOutCodesText(leftOut);
    EXPECT_TRUE(text.contains(": \"C \" 1 riga, \"C1\" 1 riga,")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\"C9\" 1 riga, altri 3 codici 7 righe.")) << text.toStdString();
    leftOut.Clear();
    leftOut.Add("A", 1);
    leftOut.Add("B", 1);
    leftOut.Add("A", 2);
    for (int i = 0; i < 9; ++i) leftOut.Add(QStringLiteral("D%1").arg(i), 1);
    EXPECT_TRUE(LeftOutCodesText(leftOut).endsWith("\"D7\" 1 riga, un altro codice 1 riga."))
        << LeftOutCodesText(leftOut).toStdString();
    EXPECT_TRUE(LeftOutCodesText(leftOut).contains(": \"A\" 3 righe, \"B\" 1 riga,"));
}

// The paper's lines: the count of every line, then the codes cut between them at the width, the
// later lines indented; the reason lists the codes alone, ten then how many more.
TEST(LeftOutCodes, ThePrintedLinesAndTheReasonSayTheCodes) {
    LeftOutCodes leftOut;
    EXPECT_EQ(LeftOutPrintLines(leftOut, 60), QStringList{});
    leftOut.Add("X9", 1);
    leftOut.Add(" 22", 3);
    EXPECT_EQ(LeftOutPrintLines(leftOut, 200),
              QStringList{"Esclusi dai totali: 4 righe con codici IVA non in tabella: \"X9\" 1 "
                          "riga, \" 22\" 3 righe"});
    EXPECT_EQ(LeftOutPrintLines(leftOut, 60),
              (QStringList{"Esclusi dai totali: 4 righe con codici IVA non in tabella:",
                           "  \"X9\" 1 riga, \" 22\" 3 righe"}));
    EXPECT_EQ(LeftOutPrintLines(leftOut, 12),
              (QStringList{"Esclusi dai totali: 4 righe con codici IVA non in tabella:",
                           "  \"X9\" 1 riga,", "  \" 22\" 3 righe"}));
    EXPECT_EQ(LeftOutReason(leftOut),
              "ci sono righe con codici Iva non presenti nella tabella dei codici Iva: \"X9\", "
              "\" 22\".");
    for (int i = 1; i <= 11; ++i) leftOut.Add(QStringLiteral("C%1").arg(i), 1);
    EXPECT_TRUE(LeftOutReason(leftOut).endsWith("\"C8\", altri 3 codici."))
        << LeftOutReason(leftOut).toStdString();
    EXPECT_TRUE(LeftOutPrintLines(leftOut, 95).front().startsWith(
        "Esclusi dai totali: 15 righe con codici IVA non in tabella: \"X9\" 1 riga,"));
    EXPECT_TRUE(LeftOutPrintLines(leftOut, 95).back().endsWith("altri 3 codici 3 righe"));
    for (const QString& line : LeftOutPrintLines(leftOut, 95)) EXPECT_LE(line.size(), 95);
}

// A code is found by the one rule, blanks around and letter case aside, in the first row that
// holds it; an empty or blank code, and one the table lacks, in none.
TEST(VatCodeLookup, FindsACodeTrimmedAndRegardlessOfCase) {
    VatCodeRows table;
    table[2] = Code(" 22", 22, 0, "Ordinaria");
    table[5] = Code("a1", 4, 0, "Ridotta");
    table[8] = Code("A1 ", 4, 0, "Doppia");
    VatCodeLookup codes(table);
    const struct {
        const char* code;
        VatCodeLookup::RowSet rows;
    } cases[] = {
        {"22", 1u << 2}, {" 22 ", 1u << 2}, {"A1", (1u << 5) | (1u << 8)}, {" a1", (1u << 5) | (1u << 8)},
        {"2", 0}, {"222", 0}, {"", 0}, {"  ", 0}, {"a 1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codes.Rows(c.code), c.rows);
        const core::VatCodeRecord* found = codes.Find(c.code);
        EXPECT_EQ(found == nullptr ? -1 : static_cast<int>(found - codes.table().data()),
                  c.rows == 0 ? -1 : std::countr_zero(c.rows));
    }
}

TEST(VatCodeTotals, PrintedRate) {
    const struct {
        double rate;
        const char* text;
    } cases[] = {{22, "22"}, {4.5, "4.5"}, {0.5, ".5"}, {10.25, "10.25"}, {0, "0"}, {-0.5, "-.5"}};
    for (const auto& c : cases) EXPECT_EQ(PrintedRate(c.rate), QString::fromLatin1(c.text));
}

}  // namespace
}  // namespace vat_codes
