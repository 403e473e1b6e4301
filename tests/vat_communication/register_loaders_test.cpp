// Loading the resident lists from the VAT registers.
#include "vat_communication/register_loaders.h"

#include <QFile>
#include <algorithm>

#include "comm_fixture.h"
#include "core/session.h"
#include "core/value_domains.h"
#include "core/store/record_calls.h"
#include "vat_communication/communication_lists.h"

namespace {

using namespace vat_communication;

// Puts the party code and the row's text before the cells, so one comparison covers the whole row.
// Cell 1 therefore stands third in the expected lists.
QList<QStringList> Cells(const LoadResult& result) {
    QList<QStringList> rows;
    for (const TransactionRow& row : result.rows) rows << (QStringList{row.partyCode, row.text} + row.cells);
    return rows;
}

// One sale per outcome. Document 12 reaches 3000 only through the sum of its two lines, 13 falls a
// cent short, 14 belongs to a party with only a tax code, 15 is of another year, and 16 belongs to
// a party with neither number. Tests that add documents must count these in their expected rows.
class RegisterLoaders : public CommunicationTest {
protected:
    void SetUp() override {
        CommunicationTest::SetUp();
        AddParty("00101", "Alfa & Beta srl", "c", "01234567890", "01234567890");
        AddParty("00102", "Gamma spa", "c", "11111111111");
        // A VAT number made of blanks counts as none: this party is expected among the consumer
        // sales and not among the resident ones.
        AddParty("00103", "Mario Privato", "c", "  ", "RSSMRA70A01H501U");
        AddParty("00104", "Senza dati", "c", "");
        AddParty("00201", "Fornitore uno", "f", "22222222222");
        AddSale(12, "00101", 2000.50, "20", 400.10, "05/03/2011");
        AddSale(12, "00101", 1000.25, "10", 100.03, "05/03/2011");
        AddSale(13, "00102", 2999.99, "20", 600.00, "06/03/2011");
        AddSale(14, "00103", 3000.40, "20", 600.08, "07/03/2011");
        AddSale(15, "00101", 9000.00, "20", 1800.00, "31/12/2010");
        AddSale(16, "00104", 5000.00, "20", 1000.00, "08/03/2011");
    }
};

// Amounts are summed per document and then cut, not rounded: 2000.50 + 1000.25 = 3000.75 loads as
// 3000, and 2999.99 as 2999. Excluding code 10 removes the 1000.25 line before the threshold is
// applied, so document 12 falls to 2000.50 and appears only when smaller documents are included.
// The ampersand of the name is doubled in the row's text.
TEST_F(RegisterLoaders, OneRowPerDocumentThatReachesTheThreshold) {
    const QString mode = kPaymentModes[0];
    const struct {
        const char* name;
        LoadOptions options;
        QList<QStringList> rows;
    } cases[] = {
        {"2011", {"2011", {}, false},
         {{"00101", "Alfa && Beta srl", "01234567890", "05/03/2011", "12", "3000", "500", mode}}},
        {"code 10 excluded", {"2011", {"", " 10 "}, false}, {}},
        {"smaller included", {"2011", {}, true},
         {{"00101", "Alfa && Beta srl", "01234567890", "05/03/2011", "12", "3000", "500", mode},
          {"00102", "Gamma spa", "11111111111", "06/03/2011", "13", "2999", "600", mode}}},
        {"smaller included, 10 excluded", {"2011", {"10"}, true},
         {{"00101", "Alfa && Beta srl", "01234567890", "05/03/2011", "12", "2000", "400", mode},
          {"00102", "Gamma spa", "11111111111", "06/03/2011", "13", "2999", "600", mode}}},
        {"2010", {"2010", {}, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult result = LoadResidentSales(c.options);
        EXPECT_TRUE(result.read);
        EXPECT_EQ(Cells(result), c.rows);
        // Document 16 gives no row, yet it is not listed as missing: its party is in the chart and
        // merely lacks both numbers.
        EXPECT_TRUE(result.missing.isEmpty());
    }
    EXPECT_TRUE(messages->shown.empty());
}

// An excluded code takes the lines of its code whatever blanks surround either and whatever the
// letters' case, as the settlements and registers match a code.
TEST_F(RegisterLoaders, AnExcludedCodeTakesItsLinesWithBlanksAroundAndInAnotherCase) {
    const struct {
        const char* box;
        const char* line;
    } cases[] = {{"10", " 10"}, {" 10", "10 "}, {"a1", "A1"}, {"B ", " b"}};
    const auto numbers = [](const LoadResult& result) {
        QStringList numbers;
        for (const TransactionRow& row : result.rows) numbers << row.cells[2];
        return numbers;
    };
    // Each case gets a document number of its own, because the sales of earlier cases stay in the
    // register and would otherwise answer for later ones.
    int document = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + "|" + c.line);
        ++document;
        AddSale(document, "00102", 30000, c.line, 6000, "11/03/2011");
        const QString number = QString::number(document);
        // Shows that the document loads without the exclusion; otherwise its absence below would
        // prove nothing.
        EXPECT_TRUE(numbers(LoadResidentSales({"2011", {}, false})).contains(number));
        EXPECT_FALSE(numbers(LoadResidentSales({"2011", {c.box}, false})).contains(number));
    }
}

// A consumer row carries one amount, taxable plus VAT: 3000.40 + 600.08 = 3600.48, cut to 3600.
// The document number comes last, not third as in the resident sales.
TEST_F(RegisterLoaders, ConsumerSalesTakeThePartiesWithOnlyATaxCode) {
    const LoadResult result = LoadConsumerSales({"2011", {}, false});
    EXPECT_EQ(Cells(result), (QList<QStringList>{{"00103", "Mario Privato", "RSSMRA70A01H501U",
                                                   "07/03/2011", "3600", kPaymentModes[0], "14"}}));
    // The consumer documents are measured by their summed taxable amount too.
    AddSale(20, "00103", 2500, "20", 550, "09/03/2011");
    // Brings document 20 to 3100 taxable, over the threshold, and to 3100 + 610 = 3710 with VAT.
    AddSale(20, "00103", 600, "10", 60, "09/03/2011");
    // With VAT this comes to 3658.78, but its taxable amount is 2999, so it must stay out.
    AddSale(21, "00103", 2999, "20", 659.78, "10/03/2011");
    const LoadResult again = LoadConsumerSales({"2011", {}, false});
    ASSERT_EQ(again.rows.size(), 2u);
    EXPECT_EQ(again.rows[1].cells.mid(0, 5),
              (QStringList{"RSSMRA70A01H501U", "09/03/2011", "3710", kPaymentModes[0], "20"}));
    EXPECT_EQ(again.rows[1].alignments[2], Alignment::Right);
}

// Guards against loaded rows sharing their cells or alignments: a change to one row must not show
// in the other.
TEST_F(RegisterLoaders, ACellChangedOnOneLoadedRowLeavesTheOthersAsLoaded) {
    CommunicationLists lists;
    TransactionList& sales = lists[kResidentSales];
    LoadResult result = LoadResidentSales({"2011", {}, true});
    ASSERT_EQ(result.rows.size(), 2u);
    sales.ReplaceRows(std::move(result.rows));
    // Changes both the text and the alignment of one amount on row 1; the loop below expects the
    // same cell of row 2 to be still right-aligned.
    sales.SetCell(1, 4, "2001", Alignment::Left);
    sales.SetCell(2, 6, kPaymentModes[1]);
    for (int cell = 1; cell <= sales.ColumnCount(); ++cell) {
        SCOPED_TRACE(cell);
        // The two amounts, cells 4 and 5, are loaded right-aligned and the other cells
        // left-aligned.
        const Alignment loaded = cell == 4 || cell == 5 ? Alignment::Right : Alignment::Left;
        EXPECT_EQ(sales.Row(1).alignments.at(cell - 1), cell == 4 ? Alignment::Left : loaded);
        EXPECT_EQ(sales.Row(2).alignments.at(cell - 1), loaded);
    }
    EXPECT_EQ(sales.Row(1).cells.mid(3, 3), (QStringList{"2001", "500", kPaymentModes[0]}));
    EXPECT_EQ(sales.Row(2).cells.mid(3, 3), (QStringList{"2999", "600", kPaymentModes[1]}));
    EXPECT_EQ(sales.Row(2).cells.size(), sales.ColumnCount());
}

// The limit itself is included: for 2010, 24999.99 stays out and 25000.00 comes in, whereas 3000
// is enough for 2011.
TEST_F(RegisterLoaders, TheThresholdOf2010And2011) {
    AddSale(30, "00102", 24999.99, "20", 0, "01/06/2010");
    AddSale(31, "00102", 25000.00, "20", 0, "02/06/2010");
    AddSale(32, "00102", 0, "20", 0, "03/06/2011");
    AddSale(33, "00102", -100, "20", -22, "04/06/2011");
    const LoadResult y2010 = LoadResidentSales({"2010", {}, false});
    QStringList numbers;
    for (const TransactionRow& row : y2010.rows) numbers << row.cells[2];
    EXPECT_EQ(numbers, (QStringList{"31"}));  // 15 (9000) is under the threshold of 2010
    // Including smaller documents lifts the threshold but still leaves out sums that are not above
    // zero.
    const LoadResult small = LoadResidentSales({"2011", {}, true});
    numbers.clear();
    for (const TransactionRow& row : small.rows) numbers << row.cells[2];
    EXPECT_EQ(numbers, (QStringList{"12", "13"}));  // 32 and 33 sum to 0 or less
}

// The protocol is stored with five digits, "00007", and loaded as the number 7. It goes to cell 6
// and the supplier's number to cell 7; protocol 8, at 100, is under the threshold.
TEST_F(RegisterLoaders, PurchasesTakeTheProtocolAndTheSuppliersNumber) {
    AddPurchase(7, "12/A", "00201", 3500.75, "20", 770.16, "11/04/2011");
    AddPurchase(8, "X", "00201", 100, "20", 22, "12/04/2011");
    const LoadResult result = LoadResidentPurchases({"2011", {}, false});
    EXPECT_EQ(Cells(result), (QList<QStringList>{{"00201", "Fornitore uno", "22222222222", "11/04/2011",
                                                   "3500", "770", kPaymentModes[0], "7", "12/A"}}));
}

// The supplier's number of a document's last line, long or short, whatever the lines before
// it held.
TEST_F(RegisterLoaders, APurchaseTakesTheSuppliersNumberOfItsLastLineWhole) {
    // Longer than the other numbers and with a dash outside ASCII, so a cut or badly converted
    // text would show.
    const QString longer = QStringLiteral("Fattura n. 2011/000124 \u2014 saldo finale");
    // Protocol 9 goes from a long number to a short one and protocol 10 the other way, while 11
    // follows a long one. Any remainder of an earlier text would appear in the expected list. Each
    // protocol's lines add up to at least 3000, so all three load.
    AddPurchase(9, "Fattura n. 2011/000123 del fornitore", "00201", 2000, "20", 440, "13/04/2011");
    AddPurchase(9, "9/B", "00201", 2000, "10", 200, "13/04/2011");
    AddPurchase(10, "9/B", "00201", 4000, "20", 880, "14/04/2011");
    AddPurchase(10, longer, "00201", 1000, "10", 100, "14/04/2011");
    AddPurchase(11, "11", "00201", 3000, "20", 660, "15/04/2011");
    const LoadResult result = LoadResidentPurchases({"2011", {}, false});
    QStringList numbers;
    for (const TransactionRow& row : result.rows) numbers << row.cells[6];
    EXPECT_EQ(numbers, (QStringList{"9/B", longer, "11"}));
}

// A document's number is the leading digits of its protocol after any blanks, whatever
// characters they are written in; a line is of the year when its date's last four characters
// are the year.
TEST_F(RegisterLoaders, NumbersAndYearsAreReadFromTheTextsAsTheyAreStored) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    const struct {
        const char* protocol;
        const char* date;
    } lines[] = {
        {" 00021", "11/04/2011"},          // 21
        {"\u00A000022", "11/04/2011"},     // a no-break blank before 22
        {"\u0663\u0664/A", "11/04/2011"},  // Arabic-Indic digits: 34
        {"00025x", "1/4/2011"},            // 25, a short date of the year
        {"00026", "2011"},
        {"00027", "\u00E92011"},        // é2011
        {"00028", "11/04/2\u00E9011"},  // 2é011: not of the year
        {"00029", "11/04/2011 "},       // "011 ": not of the year
        {"00030", "11/04/2010"},
        {"00031", "\uFF12\uFF10\uFF11\uFF11"},  // the year in wide digits: not "2011"
    };
    // Uses the overload that stores the protocol as given; the one taking an int would write five
    // plain digits and lose the odd forms.
    for (const auto& line : lines)
        AddPurchase(QString::fromUtf8(line.protocol), "F", "00201", 4000, "20", 800,
                    QString::fromUtf8(line.date));
    const auto numbers = [](const LoadResult& result) {
        QList<int> found;
        for (const TransactionRow& row : result.rows) found << row.cells[5].toInt();
        // Sorted so that the test does not depend on the order in which the register returns such
        // unusual protocols.
        std::sort(found.begin(), found.end());
        return found;
    };
    const LoadResult result = LoadResidentPurchases({"2011", {}, false});
    EXPECT_EQ(numbers(result), (QList<int>{21, 22, 25, 26, 27, 34}));
    // The year is compared as text, character by character, so wide digits match only a year asked
    // for in wide digits. The protocol's digits, in contrast, are read by value in any script.
    const LoadResult wide = LoadResidentPurchases({"\uFF12\uFF10\uFF11\uFF11", {}, false});
    EXPECT_EQ(numbers(wide), (QList<int>{31}));
    EXPECT_TRUE(messages->shown.empty());
}

// Document 18 lies between the two whose parties are absent, which shows that the load goes on
// after a missing party. The missing list holds document numbers, not party codes, in the order
// they were met.
TEST_F(RegisterLoaders, APartyMissingFromTheChartGivesNoRowAndIsNamed) {
    AddSale(17, "00999", 4000, "20", 880, "09/03/2011");
    AddSale(18, "00102", 4000, "20", 880, "10/03/2011");
    AddSale(19, "00998", 4000, "20", 880, "11/03/2011");
    const LoadResult result = LoadResidentSales({"2011", {}, false});
    QStringList numbers;
    for (const TransactionRow& row : result.rows) numbers << row.cells[2];
    EXPECT_EQ(numbers, (QStringList{"12", "18"}));
    EXPECT_EQ(result.missing, (QStringList{"17", "19"}));
    EXPECT_EQ(MissingPartiesMessage(result.missing),
              "Documenti non caricati (cliente o fornitore non presente nel piano dei conti): 17, 19");
}

TEST_F(RegisterLoaders, ARegisterThatCannotBeOpenedIsReportedAndNothingIsRead) {
    for (const char* ext : {".ISD", ".ISM", ".ISF"}) QFile::remove(core::YearArchiveName("iv") + ext);
    const LoadResult result = LoadResidentSales({"2011", {}, false});
    EXPECT_FALSE(result.read);
    EXPECT_TRUE(result.rows.empty());
    ASSERT_FALSE(messages->shown.empty());
}

TEST_F(RegisterLoaders, ARegisterThatCannotBeReadIsReportedAndNothingIsKept) {
    // Forty more sales give the data file pages beyond the two that are left intact below.
    for (int n = 40; n < 80; ++n) AddSale(n, "00102", 4000, "20", 880, "10/03/2011");
    QFile isd(core::YearArchiveName("iv") + ".ISD");
    ASSERT_TRUE(isd.open(QIODevice::ReadWrite));
    const qint64 size = isd.size();
    for (qint64 at = 4096 * 2; at < size; at += 4096) {  // every page but the first two spoilt
        isd.seek(at);
        isd.write(QByteArray(4096, '\x5A'));
    }
    // Closing writes out what is still buffered, so the load meets the spoilt pages on disk.
    isd.close();
    const LoadResult result = LoadResidentSales({"2011", {}, false});
    EXPECT_FALSE(result.read);
    // Rows read before the failure must be dropped too; a partial list could pass for a complete
    // one.
    EXPECT_TRUE(result.rows.empty());
    ASSERT_FALSE(messages->shown.empty());
    // The last message must name the operation, the archive and the error number.
    const QString report = messages->shown.back().text;
    EXPECT_TRUE(report.contains("lettura dati") && report.contains("iva vendite") &&
                report.contains("1265"))
        << report.toStdString();
}

}  // namespace

namespace {

// A document whose rows sum beyond the currency type, on each list: the load answers the
// refusal and no row, so that no document is left out without a word and no row holds a
// figure the sum did not give; a document at the widest amounts is loaded whole.
TEST_F(RegisterLoaders, ASumBeyondTheCurrencyTypeLoadsNothing) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    const double widest = core::kLargestAmount;
    // 101 lines at the largest amount make a 14-digit total, which must come through without
    // losing a digit.
    for (int row = 0; row < 101; ++row) AddSale(40, "00101", widest, "20", widest, "11/03/2011");
    const LoadResult whole = LoadResidentSales({"2011", {}, false});
    ASSERT_TRUE(whole.read);
    // Document 12 of the fixture is the first row, so the wide one is the second.
    ASSERT_EQ(whole.rows.size(), 2u);
    EXPECT_EQ(whole.rows[1].cells.mid(2, 3),
              (QStringList{"40", "10099999999998", "10099999999998"}));

    // Two lines of 5e14 sum to 1e15, beyond the currency type. The party has only a tax code, so
    // this document belongs to the consumer list; the resident sales are nevertheless expected to
    // refuse, since the sum fails whichever list the document would join.
    AddSale(41, "00103", 5e14, "20", 5e14, "12/03/2011");
    AddSale(41, "00103", 5e14, "20", 5e14, "12/03/2011");
    AddPurchase(42, "F", "00201", 5e14, "20", 0, "12/03/2011");
    AddPurchase(42, "F", "00201", 5e14, "20", 0, "12/03/2011");
    // The three loaders share one signature, so the same expectations run over each of them.
    for (LoadResult (*load)(const LoadOptions&) :
         {&LoadResidentSales, &LoadResidentPurchases, &LoadConsumerSales}) {
        const LoadResult result = load({"2011", {}, true});
        EXPECT_FALSE(result.read);
        EXPECT_TRUE(result.outOfRange);
        EXPECT_TRUE(result.rows.empty());
    }
    // Unlike a register that cannot be opened or read, this refusal shows no message. The caller
    // learns of it only through outOfRange and has to tell the user itself.
    EXPECT_TRUE(messages->shown.empty());
}

}  // namespace
