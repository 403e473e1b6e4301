#include "core/report_columns.h"

#include <gtest/gtest.h>

#include "core/value_domains.h"

namespace {

using platform::Currency;

TEST(ReportColumns, TextsAreCutToTheirColumnNumbersNever) {
    const struct {
        QString got, want;
    } cases[] = {
        {core::TextColumn("Rossi", 8), "Rossi   "},
        {core::TextColumn("Rossi Mario", 5), "Rossi"},
        {core::LeftColumn("12345", 3), "12345"},
        {core::LeftColumn("12", 4), "12  "},
        {core::RightColumn("12", 4), "  12"},
        {core::RightColumn("123456", 4), "123456"},
        {core::RightColumnApart("999,99", 10), "    999,99"},
        {core::RightColumnApart("1219999,99", 10), " 1219999,99"},
        {core::RightColumnApart("10980000,00", 10), " 10980000,00"},
        {core::AmountColumn(Currency::FromCents(123456), 10), "  1.234,56"},
        {core::AmountColumn(Currency::FromCents(-123456789), 6), "-1.234.567,89"},
        // At least one blank before an amount, whatever its width.
        {core::AmountColumnApart(Currency::FromCents(123456), 14), "      1.234,56"},
        {core::AmountColumnApart(Currency::FromCents(10000000062999), 14), " 100.000.000.629,99"},
        {core::AmountColumnApart(Currency::FromCents(10000000000), 14), " 100.000.000,00"},
        {core::AmountColumnApart(Currency(), 6), "  0,00"},
        {core::AmountColumnApartOrEmpty(Currency(), 6), "      "},
        {core::AmountColumnApartOrEmpty(Currency::FromCents(-999999999999999), 14),
         " -9.999.999.999.999,99"},
        {core::PlainAmount(Currency::FromCents(123456789)), "1234567,89"},
        {core::PlainAmount(Currency::FromUnits(-50)), "-0,01"},
        {core::GroupedAmount(Currency::FromUnits(661750)), "66,18"},
        {core::PlainAmountOrEmpty(Currency()), ""},
        {core::GroupedAmountOrEmpty(Currency()), ""},
        {core::GroupedAmountOrEmpty(Currency::FromCents(5)), "0,05"},
        {core::MacronRule(3), QString(3, QChar(0x00AF))},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A list's amount column holds the widest figure of its field's domain after a blank, and the
// heading drawn for the design's narrower column moves its caption over the grown one.
TEST(ReportColumns, AnAmountColumnHoldsItsDomainsWidestFigureAndItsCaptionMovesWithIt) {
    using core::Domain;
    for (const Domain domain : {Domain::Amount, Domain::Total, Domain::ShownTotal}) {
        const int width = core::AmountColumnWidth(domain);
        const QString widest = core::WidestShownValue(domain);
        EXPECT_EQ(width, widest.size() + 1);
        EXPECT_EQ(core::AmountColumnApart(-core::LargestValue(domain), width), " " + widest);
    }
    EXPECT_EQ(core::AmountColumnWidth(Domain::Amount), 19);      // " -99.999.999.999,99"
    EXPECT_EQ(core::AmountColumnWidth(Domain::Total), 22);       // " -9.999.999.999.999,99"
    EXPECT_EQ(core::AmountColumnWidth(Domain::ShownTotal), 24);  // " -922.337.203.685.477,58"

    const struct {
        QString got, want;
    } cases[] = {
        {core::WidenedHeading("Cliente      Importo  Scadenza", {{u"Importo", 14, Domain::Total}}),
         "Cliente      " + QString(8, ' ') + "Importo  Scadenza"},
        // Each caption after the one before, each moved by its own column's growth.
        {core::WidenedHeading("Data   Dare  Avere  Dare",
                              {{u"Dare", 14, Domain::Total}, {u"Dare", 13, Domain::Amount}}),
         "Data   " + QString(8, ' ') + "Dare  Avere  " + QString(6, ' ') + "Dare"},
        // A column of the design as wide as its widest figure stays.
        {core::WidenedHeading("Descrizione   Saldo", {{u"Saldo", 24, Domain::ShownTotal}}),
         "Descrizione   Saldo"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A line built in a LineText is the line built in a QString: the same columns, the amounts
// written straight into it as PlainAmountOrEmpty writes them.
TEST(ReportColumns, ALineTextBuildsTheLineAQStringBuilds) {
    const auto build = [](auto& line) {
        core::AppendTextColumn(line, u"Rossi Mario", 5);
        core::AppendBlanks(line, 2);
        core::AppendLeftColumn(line, u"22", 4);
        core::AppendRightColumn(line, u"7", 3);
        core::AppendRightColumnApart(line, u"1219999,99", 10);
        for (const Currency amount :
             {Currency(), Currency::FromCents(5), Currency::FromCents(-123456),
              Currency::FromCents(123456789012), Currency::FromUnits(-50),
              Currency::FromUnits(661750)})
            core::AppendAmountApart(line, amount, 10);
        line.append(QChar(0x00AF));
    };
    QString text;
    build(text);
    core::LineText line;
    build(line);
    EXPECT_EQ(line.Text(), text);
    EXPECT_EQ(text, QStringLiteral("Rossi  22    7 1219999,99") + QString(10, ' ') +
                        QStringLiteral("      0,05  -1234,56 1234567890,12     -0,01") +
                        QStringLiteral("     66,18") + QChar(0x00AF));

    // A line longer than its own buffer goes on whole, and a copy of it holds the same text.
    QString longText;
    core::LineText longLine;
    for (int i = 0; i < 60; ++i) {
        core::AppendRightColumn(longText, QString::number(i), 7);
        core::AppendRightColumn(longLine, QString::number(i), 7);
    }
    core::LineText copy;
    copy = longLine;
    EXPECT_EQ(core::LineText(longLine).Text(), longText);
    EXPECT_EQ(copy.Text(), longText);

    // Blanks appended where a longer line stood before a shorter one was copied over it (in
    // the line's own buffer and on the heap), or past the line's own buffer, are blanks.
    core::LineText shortLine;
    shortLine.append(u"ab");
    core::LineText inlineLine;
    inlineLine.append(u"abcdefghij");
    for (core::LineText* reused : {&inlineLine, &copy}) {
        *reused = shortLine;
        core::AppendBlanks(*reused, 30);
        reused->append(u"|");
        EXPECT_EQ(reused->Text(), QStringLiteral("ab") + QString(30, ' ') + QStringLiteral("|"));
    }
    // So are blanks appended to a line cleared where a longer one stood.
    core::LineText cleared;
    cleared.append(u"abcdefghij");
    for (core::LineText* reused : {&cleared, &longLine}) {
        reused->Clear();
        reused->append(u"ab");
        core::AppendBlanks(*reused, 30);
        reused->append(u"|");
        EXPECT_EQ(reused->Text(), QStringLiteral("ab") + QString(30, ' ') + QStringLiteral("|"));
    }
    core::LineText grown;
    core::AppendRightColumn(grown, u"x", 400);
    core::AppendBlanks(grown, 300);
    EXPECT_EQ(grown.Text(), QString(399, ' ') + QStringLiteral("x") + QString(300, ' '));
}

}  // namespace
