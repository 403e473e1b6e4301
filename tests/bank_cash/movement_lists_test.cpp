// The situation, the running balances of the views and prints, and the print pages.
#include "bank_cash/movement_lists.h"

#include <QApplication>
#include <limits>

#include "bank_cash/movement_report.h"
#include "bank_fixture.h"
#include "core/report_watch.h"
#include "core/value_domains.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "platform/amounts.h"
#include "platform/print_control.h"

namespace {

using namespace bank_cash;

// Adds to the bank fixture a small set of movements with known balances and a way to get a
// report's pages as plain text.
class MovementLists : public BankTest {
protected:
    // The Part's example: 1.000,00 in, 250,00 out, 100,00 in, 850,00 out.
    void AddExample() {
        AddAccount("00058", "Banca A");
        // The first two movements share a date, so their order rests on something other than the
        // date. The cash movement of 20 January has the highest id but falls third by date, which
        // shows whether a list of all accounts is sorted by date.
        AddMovement("00000001", "00058", Key(1, 10), "Versamento", 1000, 0);
        AddMovement("00000002", "00058", Key(1, 10), "Assegno", 0, 250);
        AddMovement("00000003", "00058", Key(2, 5), "Bonifico", 100, 0);
        AddMovement("00000004", "00058", Key(3, 1), "Prelievo", 0, 850);
        AddMovement("00000005", "99999", Key(1, 20), "Cassa", 40, 0);
    }

    // Runs a report through the real print control and returns the texts of each page, one list
    // per page.
    std::vector<QStringList> Pages(const MovementPrint& print,
                                   const std::vector<MovementRow>& rows) {
        platform::PrintControl& control = core::BeginPrint(true);
        WriteMovementReport(control, print, rows);
        std::vector<QStringList> pages;
        // The texts are copied out before UnloadAntep puts the preview away, since the control
        // must not be read after that.
        for (const auto& page : control.Document().pages) pages.push_back(page.Texts());
        core::ReportWatch().EndDocument(control);
        QApplication::restoreOverrideCursor();
        // Lets a test call Pages twice and get just the second report's pages the second time.
        core::UnloadAntep();
        return pages;
    }
};

// QString::number ignores the locale, so the expected texts have a decimal point and no thousands
// separators, unlike the printed amounts.
QString Balances(const std::vector<MovementRow>& rows) {
    QStringList out;
    for (const MovementRow& row : rows) out << QString::number(row.balance.ToDouble(), 'f', 2);
    return out.join(' ');
}

// The balance column is 23 characters wide, the widest figure the money type holds
// ("-922.337.203.685.477,58"), so that every balance shows whole and in line.
QString Balance(const char* amount) { return QString::fromUtf8(amount).rightJustified(23); }

TEST_F(MovementLists, SituationLinesAndTotals) {
    AddAccount("00058", "Banca A", 70);
    AddAccount("00059", "Banca B", -1250.5);
    AddAccount("99999", "Cassa contante", 150.25);
    // As wide as the balance column. Names fill the 31 characters before it, so a full line has 31
    // + 23 = 54.
    const QString rule(23, '-');
    const QStringList expected = {"Banca A" + QString(24, ' ') + Balance("70,00"),
                                  "Banca B" + QString(24, ' ') + Balance("-1.250,50"),
                                  QString(31, ' ') + rule,
                                  QString(31, ' ') + Balance("-1.180,50"),
                                  "",
                                  "Cassa contante" + QString(17, ' ') + Balance("150,25"),
                                  QString(31, ' ') + rule,
                                  QString(31, ' ') + Balance("-1.030,25"),
                                  ""};
    // The banks are totalled first, 70 - 1250.50 = -1180.50, and the second total adds the cash:
    // -1180.50 + 150.25 = -1030.25.
    EXPECT_EQ(SituationLines(), expected);
    EXPECT_EQ(expected[0].size(), 54);
}

TEST_F(MovementLists, SituationWithoutBankAccountsAndWithTheWidestBalances) {
    const QString rule(23, '-');
    // With no bank account the bank total is still written, as 0,00. The cash line needs no
    // AddAccount, since its record is there after SetUp.
    EXPECT_EQ(SituationLines(),
              (QStringList{QString(31, ' ') + rule, QString(31, ' ') + Balance("0,00"), "",
                           "Cassa contante" + QString(17, ' ') + Balance("0,00"),
                           QString(31, ' ') + rule, QString(31, ' ') + Balance("0,00"), ""}));
    // Wide balances of two accounts and their total keep to their columns.
    AddAccount("00058", "Banca A", -9'899'999'999'999.99);
    // The total of the two accounts takes 22 characters, one short of the column, so the length
    // check below would catch a narrower layout.
    AddAccount("00059", "Banca B", -9'999'999'999'999.99, -99'999'999'999.99);
    const QStringList lines = SituationLines();
    EXPECT_EQ(lines[0], "Banca A" + QString(24, ' ') + Balance("-9.899.999.999.999,99"));
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            EXPECT_EQ(line.size(), 54) << line.toStdString();
        }
    }
}

TEST_F(MovementLists, OneAccountsBalanceRunsFromZeroInDateOrder) {
    AddExample();
    const std::vector<MovementRow> rows = SelectMovements({"00058", {}, {}, false});
    ASSERT_EQ(rows.size(), 4u);
    // 1000, then 1000 - 250 = 750, 750 + 100 = 850 and 850 - 850 = 0. The cash movement of 20
    // January stays out.
    EXPECT_EQ(Balances(rows), "1000.00 750.00 850.00 0.00");
    EXPECT_EQ(rows[0].Date(), Date(1, 10));
    // The first key at or after "00057" belongs to account 00058, so the list must stop at the
    // account's end and not run on into the next one.
    EXPECT_TRUE(SelectMovements({"00057", {}, {}, false}).empty());
    // The name is matched without regard to case, and an unknown one gives an empty id.
    EXPECT_EQ(AccountIdOf("banca a"), "00058");
    EXPECT_EQ(AccountIdOf("Banca Z"), "");
}

// A movement without a date has the bare account id as its account and date key: the key the
// account's list starts from. It is listed first, not passed over.
TEST_F(MovementLists, OneAccountsListKeepsAMovementWhoseKeyIsTheBareAccountId) {
    AddExample();
    // The key is just "00058", which sorts before "00058" followed by a date, so this row leads
    // the list although its id is the highest.
    AddMovement("00000009", "00058", "", "Senza data", 5, 0);
    const std::vector<MovementRow> rows = SelectMovements({"00058", {}, {}, false});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].id, "00000009");
    // The undated 5 enters the balance first and is carried through: 5, 1005, 755, 855 and 5 at
    // the end.
    EXPECT_EQ(Balances(rows), "5.00 1005.00 755.00 855.00 5.00");
}

TEST_F(MovementLists, AllAccountsCarryEarlierAmountsIntoTheFirstRowAndNameTheAccount) {
    AddExample();
    // The balance runs over all accounts together. The two movements before 20 January leave 1000
    // - 250 = 750, so the first row shows 750 + 40 = 790 and the second 790 + 100 = 890.
    const std::vector<MovementRow> rows = SelectMovements({{}, Key(1, 20), Key(2, 5), true});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Balances(rows), "790.00 890.00");
    EXPECT_EQ(rows[0].reference, "Cassa contante");
    EXPECT_EQ(rows[1].reference, "Banca A");
    // A range whose start lies after its end gives no rows, even with a movement dated on the end
    // day.
    EXPECT_TRUE(SelectMovements({{}, Key(3, 2), Key(3, 1), false}).empty());
}

TEST_F(MovementLists, EveryMovementOfAnAccountCarriesItsNameAndAnUnknownAccountNone) {
    AddExample();
    // Account 00077 is never added. Its rows stand on both sides of one of Banca A, so a name kept
    // from the row before would show up in the last reference.
    AddMovement("00000011", "00077", Key(4, 1), "Conto sparito", 1, 0);
    AddMovement("00000012", "00058", Key(4, 2), "Ancora", 2, 0);
    AddMovement("00000013", "00077", Key(4, 3), "Ancora sparito", 3, 0);
    QStringList references;
    // An empty end key leaves the range open, and the last value asks for the account names.
    for (const MovementRow& row : SelectMovements({{}, Key(4, 1), {}, true})) references << row.reference;
    EXPECT_EQ(references, QStringList({"", "Banca A", ""}));
}

TEST_F(MovementLists, CancellationLinesEndWithTheId) {
    AddExample();
    AddMovement("00000006", "00058", Key(3, 2), "Grande", 12345678.9, 0);
    // The given day is included: the movements of 1 and 2 March are listed and the earlier ones
    // are not.
    const QStringList lines = CancellationLines(Key(3, 1));
    ASSERT_EQ(lines.size(), 2);
    // Debit and credit each hold the widest total a movement stores, after a blank.
    EXPECT_EQ(lines[0], Date(3, 1) + " " + QString("Prelievo").leftJustified(41) +
                            QString(22, ' ') + QString("850,00").rightJustified(22) +
                            QString(8, ' ') + "00000004");
    // Date 10, blank 1, description 41, debit 22, credit 22, gap 8 and id 8 make 112.
    EXPECT_EQ(lines[0].size(), 112);
    EXPECT_EQ(lines[1].right(8), "00000006");
    EXPECT_EQ(lines[1].size(), 112) << "a wide amount keeps the columns after it in place";
}

TEST_F(MovementLists, AccountPrintLinesAtTheirColumns) {
    AddExample();
    MovementPrint print{MovementPrintKind::Account, "Banca A", "01/02/2030", "Azienda", 65, {}};
    const auto pages = Pages(print, SelectMovements({"00058", {}, {}, false}));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    // Five heading lines and four movements. No closing rule follows, as the page is not full.
    ASSERT_EQ(page.size(), 9);
    EXPECT_EQ(page[0], QString(94, QChar(0x00AF)));
    EXPECT_EQ(page[1], "Data: 01/02/2030" + QString(20, ' ') + "Banca A");
    EXPECT_EQ(page[2], "Azienda");
    EXPECT_EQ(page[4].size(), 94);
    const QString desc = QString("Versamento").leftJustified(41);
    EXPECT_EQ(page[5],
              Date(1, 10) + " " + desc + "      1.000,00" + QString(14, ' ') + "      1.000,00");
    // The date, a blank and the description take 52 characters, then debit, credit and balance 14
    // each: they start at 52, 66 and 80 and end at 94, the width of the rule. A movement without a
    // debit leaves its 14 characters blank.
    EXPECT_EQ(page[6].mid(52, 14), QString(14, ' '));
    EXPECT_EQ(page[6].mid(66), "        250,00        750,00");
    EXPECT_EQ(page[7].mid(80), "        850,00");
    EXPECT_EQ(page[8].size(), 80) << "a zero balance prints nothing";
}

// At the widest figures every column keeps its place within the rule, and a description longer
// than its column goes on under it.
TEST_F(MovementLists, WidestFiguresStayInTheirColumnsWithinTheRule) {
    // One row has the amount as a debit and the other as a negative credit, where the minus sign
    // takes one more character.
    const double widest = core::kLargestTotal;
    MovementRow debit;
    debit.dateKey = Key(1, 1);
    debit.description = "Bonifico dal conto della sede centrale";
    debit.debit = widest;
    // The widest balance: the money type's smallest figure, "-922.337.203.685.477,58".
    debit.balance = platform::Currency::FromUnits(-std::numeric_limits<std::int64_t>::max());
    MovementRow credit = debit;
    credit.debit = 0;
    credit.credit = -widest;
    credit.reference = "Banca A";
    for (const MovementPrintKind kind : {MovementPrintKind::Account, MovementPrintKind::Cash,
                                         MovementPrintKind::CashWithReferences}) {
        const qsizetype rule = MovementPrintRule(kind).size();
        MovementPrint print{kind, "Banca A", "01/02/2030", "A", 65, {}};
        // The columns are measured over both rows, and the heading and the lines use the same
        // result; measured row by row they would not line up.
        print.columns = MovementPrintColumns(kind, {debit, credit});
        const QString heading = MovementPrintHeading(print)[4];
        // Amounts are aligned on the right, so ends are compared: the 5 is the length of "Saldo",
        // as 4 and 5 below are those of "Dare" and "Avere".
        const qsizetype saldoEnd = heading.indexOf("Saldo") + 5;
        for (const MovementRow& row : {debit, credit}) {
            const QStringList lines = MovementPrintLines(print, row);
            ASSERT_GT(lines.size(), 1) << "the long description goes on under itself";
            const QString& first = lines.front();
            EXPECT_LE(first.size(), rule);
            EXPECT_TRUE(first.contains(QString::fromUtf16(platform::kWidestAmountText)));
            // The balance ends under "Saldo", the amounts under "Dare" and "Avere".
            EXPECT_EQ(first.indexOf(",58") + 3, saldoEnd) << first.toStdString();
            // Each row has just one of the two amounts, and the one that is not zero decides which
            // title it must end under.
            const QString amount = platform::FormatAmount(
                platform::Currency::FromStored(row.debit != 0 ? row.debit : row.credit));
            const qsizetype under =
                heading.indexOf(row.debit != 0 ? "Dare" : "Avere") + (row.debit != 0 ? 4 : 5);
            EXPECT_EQ(first.indexOf(amount) + amount.size(), under) << first.toStdString();
        }
        // Every word of the description is printed.
        QString joined;
        // Lines are joined and searched word by word, because the wrapped description is split at
        // places that depend on the column width of each kind.
        for (const QString& line : MovementPrintLines(print, debit)) joined += line;
        for (const QString& word : debit.description.split(' '))
            EXPECT_TRUE(joined.contains(word)) << word.toStdString();
    }
}

TEST_F(MovementLists, CashPrintWithReferencesIsWiderAndLandscape) {
    AddExample();
    MovementPrint print{MovementPrintKind::CashWithReferences, {}, "01/02/2030", "Azienda", 65, {}};
    const auto pages = Pages(print, SelectMovements({{}, {}, {}, true}));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList& page = pages[0];
    EXPECT_EQ(page[0], QString(122, QChar(0x00AF)));
    EXPECT_EQ(page[1], QString(46, ' ') + "MOVIMENTI CASSA");
    EXPECT_EQ(page[4].size(), 103);
    // Versamento 1.000,00 in: debit at 53-64, 14 blanks for the credit, balance at 79-90.
    EXPECT_EQ(page[5], Date(1, 10) + " " + QString("Versamento").leftJustified(41) +
                           "    1.000,00" + QString(14, ' ') + "    1.000,00  Banca A");
    // Date and blank 11, description 41, debit 12, credit with its gap 14 and balance 12 end at
    // 90; two blanks later the reference starts at 92.
    EXPECT_EQ(page[5].indexOf("Banca A"), 92);
    EXPECT_EQ(page[7].indexOf("Cassa contante"), 92);
    // A credit line keeps the reference at its column too.
    EXPECT_EQ(page[9].indexOf("Banca A"), 92);
    MovementPrint plain = print;
    plain.kind = MovementPrintKind::Cash;
    // Without references the heading ends with the balance column, at 90.
    EXPECT_EQ(MovementPrintHeading(plain)[4].size(), 90);
}

TEST_F(MovementLists, PageBreakAfterTheLinesPerPage) {
    // A face small enough that 65 lines and the closing rule fit the sheet.
    const auto size = core::gPrintFontSize;
    // The font size is global, so the value saved above is put back at the end for the tests that
    // follow.
    core::gPrintFontSize = 8;
    AddAccount("00058", "Banca A");
    std::vector<MovementRow> rows;
    // One row more than a page takes. Descriptions count from 0, so the 62nd row reads "61" and
    // can be recognised on the second page.
    for (int i = 0; i < 62; ++i) {
        MovementRow row;
        row.dateKey = Key(1, 1);
        row.description = QString::number(i);
        row.debit = 1;
        rows.push_back(row);
    }
    MovementPrint print{MovementPrintKind::Account, "Banca A", "01/02/2030", "Azienda", 65, {}};
    std::vector<MovementRow> sixtyOne(rows.begin(), rows.begin() + 61);
    auto pages = Pages(print, sixtyOne);
    ASSERT_EQ(pages.size(), 2u) << "61 lines fill the page and the break follows the last";
    // Five heading lines, 61 movements and the closing rule. Heading and movements make 66, one
    // past the 65 lines per page, and that brings the break.
    EXPECT_EQ(pages[0].size(), 5 + 61 + 1);
    EXPECT_EQ(pages[0].last(), QString(94, QChar(0x00AF)));
    // The break comes as soon as the page is full, without looking whether more rows follow, so
    // the second page holds the heading alone.
    EXPECT_EQ(pages[1], MovementPrintHeading(print));
    pages = Pages(print, rows);
    ASSERT_EQ(pages.size(), 2u);
    // The heading's five lines and the one row left over.
    EXPECT_EQ(pages[1].size(), 6);
    EXPECT_TRUE(pages[1][5].contains(" 61 "));
    core::gPrintFontSize = size;
}

}  // namespace
