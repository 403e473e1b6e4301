// The sales VAT register's print model: lines, gaps, pages and sheet numbers, its summary.
#include "vat_registers/sales_register.h"

#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/store/record_calls.h"
#include "register_fixture.h"

namespace vat_registers {
namespace {

// Title of the run that March() asks for. Whole lines are compared in these tests, so the 23
// leading blanks and the blanks before the month are checked as well.
const QString kTitle = Blanks(23) + "REGISTRO IVA VENDITE " + "   Mese: Marzo  Anno: 2026";
// "Data" starts at column 25, above the document date, which follows the seven columns of the
// invoice number and one blank.
const QString kHeading1 = "N.    Data reg.   Fatt. Data" + Blanks(61) + "Importi  ";
// With "/2026" behind the invoice number the document date starts five columns later, at 30. The
// gap gives up the same five blanks (61 to 56), so "Importi" starts at column 90 in both headings.
const QString kHeading1WithYear = "N.    Data reg.   Fatt.      Data" + Blanks(56) + "Importi  ";
// 97 columns, as wide as the separator. "Imponibile" ends at column 46, "Imposta" at 61, "Totale"
// at 71 and "fuori iva" at 97, the same columns in which the right-aligned fields of Amounts end.
const QString kHeading2 =
    "      Ragione sociale/Descrizione   Imponibile Aliq.  Imposta    Totale Note            "
    "fuori iva";
const QString kSeparator(97, '-');

// Columns 37 to 97 of a party or continuation line.
QString Amounts(const QString& taxable, const QString& rate, const QString& vat,
                const QString& total, const QString& note, const QString& outside = {}) {
    // The fields add up to 10 + 1 + 4 + 10 + 10 + 1 + 15 + 10 = 61 columns. Qt's justification
    // pads but does not cut here, so a text wider than its field would lengthen the line; the test
    // of wide amounts therefore spells its lines out.
    return taxable.rightJustified(10) + " " + rate.rightJustified(4) + vat.rightJustified(10) +
           total.rightJustified(10) + " " + note.leftJustified(15) + outside.rightJustified(10);
}

QString Party(const QString& name, const QString& amounts) {
    // 6 + 30 columns put the amounts at column 37. The name is padded but not cut, so a test with
    // a longer name passes the 30 characters it expects to see.
    return Blanks(6) + name.leftJustified(30) + amounts;
}

// Adds the rows particular to the sales register to what the shared register fixture offers.
class SalesRegisterTest : public RegisterTest {
protected:
    // An amount outside VAT registration of 50.00 registered on 14/03/2026.
    static core::SalesVatRowRecord OutsideVat() {
        // Invoice number, customer and VAT code stay empty, so the printed line can take its text
        // from the description alone and has an amount in the last column only.
        core::SalesVatRowRecord row;
        row.registrationMonth = "03";
        row.registrationDate = "14/03/2026";
        row.description = "Rimborso spese";
        row.nonVatAmount = 50;
        row.registerKey = "20260314";
        return row;
    }

    // Single-row invoices 1 to n of the 10th.
    void AddInvoices(int from, int to) {
        // Both ends are included. Numbers are padded to five digits, 7 becoming "00007", and each
        // invoice takes three printed lines: separator, document line and party line.
        for (int n = from; n <= to; ++n) {
            AddRow(Sale(QString::number(n).rightJustified(5, '0'), 10, "22", 100, 22));
        }
    }
};

// Four March rows make three documents, because the two rows of invoice 45 share one sequence
// number and the second prints as a continuation line without a party. The summary adds by code:
// for 22, 1000 - 100 = 900 taxable and 220 - 22 = 198 VAT; for 10, 200 and 20; together 1100 and
// 218.
TEST_F(SalesRegisterTest, DocumentsLineForLineThenTheTotalsAndTheSummaryByCode) {
    AddRow(Sale("00045", 12, "22", 1000, 220));
    AddRow(Sale("00045", 12, "10", 200, 20));
    AddRow(Sale("00046", 13, "22", -100, -22));
    AddRow(OutsideVat());
    core::SalesVatRowRecord february = Sale("00044", 20, "22", 500, 110);
    // Month and key both move to February, so the row lies wholly outside the printed month. If it
    // counted, code 22 would show 1400 and 308 instead of 900 and 198.
    february.registrationMonth = "02";
    february.registerKey = "2026022000044";
    AddRow(february);

    const RegisterPrintModel model = BuildSalesRegister(March());
    ASSERT_EQ(model.pages.size(), 1u);
    QStringList expected = Heading(kTitle, {kHeading1, kHeading2});
    // List amounts print without a thousands separator ("1000,00") while the summary has one
    // ("1.100,00"). The 50,00 outside VAT goes into the "Totale:" line and into no code of the
    // summary.
    expected << kSeparator << "00001 12/03/2026     45 12/03/2026"
             << Party("Rossi Mario", Amounts("1000,00", "22", "220,00", "1220,00", "Iva 22%"))
             << Blanks(36) + Amounts("200,00", "10", "20,00", "220,00", "Iva 10%") << kSeparator
             << "00002 13/03/2026     46 13/03/2026"
             << Party("Rossi Mario", Amounts("-100,00", "22", "-22,00", "-122,00", "Iva 22%"))
             << kSeparator << "00003 14/03/2026" + Blanks(8)
             << Party("Rimborso spese", Amounts("", "", "", "", "", "50,00")) << kSeparator
             << Macrons(97) << Blanks(80) + "Totale:" + QString("50,00").rightJustified(10)
             << Blanks(80) + Macrons(17) << "T O T A L I"
             << "Aliquota             Imponibile       Imposta"
             << "22  " + Blanks(13) + QString("900,00").rightJustified(14) +
                    QString("198,00").rightJustified(14)
             << "10  " + Blanks(13) + QString("200,00").rightJustified(14) +
                    QString("20,00").rightJustified(14)
             << Macrons(50)
             << Blanks(17) + QString("1.100,00").rightJustified(14) +
                    QString("218,00").rightJustified(14)
             << Macrons(50);
    EXPECT_EQ(model.pages[0].Texts(), expected);
    // Documents are counted, not rows: the continuation row of invoice 45 takes no number of its
    // own.
    EXPECT_EQ(model.lastSequenceNumber, 3);
    // 45 and 46 follow each other, and the row without an invoice number after them is not taken
    // for a jump.
    EXPECT_TRUE(model.gapNotices.isEmpty());
    EXPECT_TRUE(model.registerRead);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SalesRegisterTest, InvoiceNumberWithTheYear) {
    AddRow(Sale("00045", 12, "22", 1000, 220));
    AddRow(OutsideVat());
    RegisterPrintOptions options = March();
    options.invoiceNumberWithYear = true;
    const QStringList page = BuildSalesRegister(options).pages.at(0).Texts();
    EXPECT_EQ(page[7], kHeading1WithYear);
    EXPECT_EQ(page[10], "00001 12/03/2026     45/2026 12/03/2026");  // "45/2026" in 19 to 28
    EXPECT_EQ(page[13], "00002 14/03/2026" + Blanks(8));             // no number: the plain form
}

// A jump is any step other than to the same or the next number, so going backwards is noticed too.
// Two rows with the same number on one day are one document and give no notice.
TEST_F(SalesRegisterTest, AJumpInTheInvoiceNumbersIsNoticedWithBothNumbers) {
    const struct {
        const char* first;
        int firstDay;
        const char* second;
        int secondDay;
        const char* notice;  // "" for none
    } cases[] = {
        {"00005", 10, "00008", 10, "Salto fattura dal numero: 5- 8"},
        {"00008", 10, "00005", 11, "Salto fattura dal numero: 8- 5"},
        {"00005", 10, "00006", 10, ""},
        {"00005", 10, "00005", 10, ""},
    };
    for (const auto& c : cases) {
        // Without this the rows of the previous case would stay in the month and add steps of
        // their own.
        ClearRegisters();
        AddRow(Sale(c.first, c.firstDay, "22", 100, 22));
        AddRow(Sale(c.second, c.secondDay, "22", 100, 22));
        const QStringList notices = BuildSalesRegister(March()).gapNotices;
        const QStringList expected =
            QString(c.notice).isEmpty() ? QStringList() : QStringList{QString(c.notice)};
        EXPECT_EQ(notices, expected) << c.first << " " << c.second;
    }
}

// A line's texts print as stored, cut to their columns by their characters whatever their
// bytes (accented letters), and an invoice number that is not plain digits is read as a
// number.
TEST_F(SalesRegisterTest, TextsBeyondPlainAsciiAndNumbersBeyondPlainDigits) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    // The name is longer than the 30 columns of the party field. The expected cut falls after
    // "fig", the 30th character; counting UTF-8 bytes would cut earlier, since the accented
    // letters take two each.
    AddParty("00102", "Società Àlfa di Néri Ùgo e figli srl");
    const struct {
        const char* number;
        const char* customer;
        const char* description;
        QString documentLine;
        QString partyLine;
    } cases[] = {
        {" 0012", "00102", "", "00001 12/03/2026     12 12/03/2026",
         Party("Società Àlfa di Néri Ùgo e fig",
               Amounts("100,00", "22", "22,00", "122,00", "Iva 22%"))},
        {"A45", "", "Caffè e brioche per la sala riunioni",
         "00001 12/03/2026" + Blanks(8) + "12/03/2026",
         Party("Caffè e brioche per la sala ri",
               Amounts("100,00", "22", "22,00", "122,00", "Iva 22%"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ClearRegisters();
        core::SalesVatRowRecord row = Sale(c.number, 12, "22", 100, 22);
        row.customerId = c.customer;
        row.description = c.description;
        AddRow(row);
        const RegisterPrintModel model = BuildSalesRegister(March());
        ASSERT_EQ(model.pages.size(), 1u);
        ASSERT_GT(model.pages[0].Texts().size(), 11);
        EXPECT_EQ(model.pages[0].Texts()[10], c.documentLine);
        EXPECT_EQ(model.pages[0].Texts()[11], c.partyLine);
        EXPECT_TRUE(model.gapNotices.isEmpty());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SalesRegisterTest, APageEndsAfterTheArchiveLineThatTakesTheCounterPast65) {
    // 18 invoices take the counter from 9 to 63; the first row of the 19th to 66, and its
    // second row starts the next page as a continuation line.
    AddInvoices(1, 18);
    AddRow(Sale("00019", 10, "22", 100, 22));
    AddRow(Sale("00019", 10, "10", 50, 5));
    AddInvoices(20, 20);
    const RegisterPrintModel model = BuildSalesRegister(March());
    ASSERT_EQ(model.pages.size(), 2u);
    const QStringList& first = model.pages[0].Texts();
    // 9 heading lines, 19 invoices of three lines and the closing frame line. The second row of
    // invoice 19 is missing here, as it opens the next page.
    ASSERT_EQ(first.size(), 9 + 19 * 3 + 1);
    EXPECT_EQ(first[9 + 18 * 3 + 1], "00019 10/03/2026     19 10/03/2026");
    EXPECT_EQ(first.back(), Macrons(97));
    const QStringList& second = model.pages[1].Texts();
    const QStringList heading = Heading(kTitle, {kHeading1, kHeading2});
    EXPECT_EQ(second.mid(0, 9), heading);
    // The continuation line follows the heading directly, with no separator and no repeated
    // document line, and the sequence goes on with 20 for the next invoice.
    EXPECT_EQ(second[9], Blanks(36) + Amounts("50,00", "10", "5,00", "55,00", "Iva 10%"));
    EXPECT_EQ(second[10], kSeparator);
    EXPECT_EQ(second[11], "00020 10/03/2026     20 10/03/2026");
    EXPECT_EQ(model.lastSequenceNumber, 20);
}

TEST_F(SalesRegisterTest, SkippedLinesOpenEveryPageAndCountOnIt) {
    AddInvoices(1, 19);
    RegisterPrintOptions options = March();
    options.skipLines = 3;
    const RegisterPrintModel model = BuildSalesRegister(options);
    ASSERT_EQ(model.pages.size(), 2u);
    // The counter starts at 12: the 18th invoice takes it to 66.
    EXPECT_EQ(model.pages[0].Texts().mid(0, 12), Heading(kTitle, {kHeading1, kHeading2}, 3));
    // 12 + 18 * 3 = 66 passes 65, so the 19th invoice moves to the second page. Without skipped
    // lines the same page would hold 19 invoices.
    EXPECT_EQ(model.pages[0].Texts().size(), 12 + 18 * 3 + 1);
    EXPECT_EQ(model.pages[1].Texts().mid(0, 12), Heading(kTitle, {kHeading1, kHeading2}, 3));
}

TEST_F(SalesRegisterTest, NumberedSheetsEndTheCompanyLineWithTheNumberAtColumn90) {
    AddInvoices(1, 19);
    RegisterPrintOptions options = March();
    options.pageNumbering = true;
    options.firstPageNumber = 5;
    RegisterPrintModel model = BuildSalesRegister(options);
    ASSERT_EQ(model.pages.size(), 2u);
    const QString name = core::store::CompanyInUse().companyName;
    // The number ends at column 90 in both forms: 88 columns and " 5", or 84 columns and "2026/5".
    // The second sheet counts on from the first number given.
    EXPECT_EQ(model.pages[0].Texts()[2], name.leftJustified(88) + " 5");
    // The search starts at position 40 so that a 5 early in the company name is not found instead.
    // Position 89 counted from 0 is column 90.
    EXPECT_EQ(model.pages[0].Texts()[2].indexOf('5', 40), 89);  // column 90
    EXPECT_EQ(model.pages[1].Texts()[2], name.leftJustified(88) + " 6");

    options.yearSlashPageNumber = true;
    model = BuildSalesRegister(options);
    EXPECT_EQ(model.pages[0].Texts()[2], name.leftJustified(84) + "2026/5");
    EXPECT_EQ(model.pages[0].Texts()[2].mid(84), "2026/5");  // columns 85 to 90
    EXPECT_EQ(model.pages[1].Texts()[2], name.leftJustified(84) + "2026/6");

    // Without numbering the year box changes nothing.
    options.pageNumbering = false;
    EXPECT_EQ(BuildSalesRegister(options).pages[0].Texts()[2], name);
}

// The limit for starting the summary is lower than the one for list lines: 9 + 14 * 3 = 51 moves
// it to a new page, 9 + 13 * 3 = 48 leaves it under the list.
TEST_F(SalesRegisterTest, TheSummaryMovesToANewPageWhenTheListPassed50) {
    // 14 invoices leave the counter at 51, 13 at 48.
    for (const int invoices : {14, 13}) {
        ClearRegisters();
        AddInvoices(1, invoices);
        RegisterPrintOptions options = March();
        options.pageNumbering = true;
        options.firstPageNumber = 1;
        const RegisterPrintModel model = BuildSalesRegister(options);
        if (invoices == 14) {
            ASSERT_EQ(model.pages.size(), 2u);
            const QString name = core::store::CompanyInUse().companyName.leftJustified(88);
            EXPECT_EQ(model.pages[0].Texts().back(), Blanks(80) + Macrons(17));
            // The summary's page has the title but an empty line in place of the two column
            // headings, so its heading is 8 lines long. It takes the next sheet number.
            EXPECT_EQ(model.pages[1].Texts().mid(0, 8), Heading(kTitle, {QString()}, 0, name + " 2"));
            EXPECT_EQ(model.pages[1].Texts()[8], "T O T A L I");
        } else {
            ASSERT_EQ(model.pages.size(), 1u);
            EXPECT_TRUE(model.pages[0].Texts().contains("T O T A L I"));
        }
    }
}

TEST_F(SalesRegisterTest, AnAmountAsWideAsItsColumnOrWiderPushesTheRestRightAfterABlank) {
    // The widest invoice row a document takes, then a wider one.
    AddRow(Sale("00001", 10, "22", 999999.99, 220000));
    AddRow(Sale("00002", 10, "22", 9000000, 1980000));
    const QStringList page = BuildSalesRegister(March()).pages.at(0).Texts();
    // 999999,99 and 220000,00 have nine characters and fit. The total 1219999,99 fills all ten
    // columns of its field and gets a blank in front, which moves the note one column to the
    // right.
    EXPECT_EQ(page[11], Party("Rossi Mario", " 999999,99   22 220000,00 1219999,99 " +
                                                 QString("Iva 22%").leftJustified(15) + Blanks(10)));
    EXPECT_TRUE(page.contains(Party("Rossi Mario", " 9000000,00   22 1980000,00 10980000,00 " +
                                                       QString("Iva 22%").leftJustified(15) +
                                                       Blanks(10))));
    // The summary's 14 columns still hold these sums: 999999,99 + 9000000 taxable and 220000 +
    // 1980000 VAT.
    EXPECT_TRUE(page.contains(Blanks(17) + QString("9.999.999,99").rightJustified(14) +
                              QString("2.200.000,00").rightJustified(14)));
}

// The line of a code the table lacks is printed without a note, counts in no total and is said
// under the totals; it is no archive error.
TEST_F(SalesRegisterTest, ACodeMissingFromTheTableCountsNowhereAndIsSaidUnderTheTotals) {
    AddRow(Sale("00001", 10, "ZZ", 100, 22));
    AddRow(Sale("00002", 10, "22", 100, 22));
    const RegisterPrintModel model = BuildSalesRegister(March());
    EXPECT_EQ(messages.texts(), std::vector<QString>{});
    const QStringList page = model.pages.at(0).Texts();
    EXPECT_EQ(page.back(), "Esclusi dai totali: 1 riga con codici IVA non in tabella: \"ZZ\" 1 riga");
    // The rate is blank as well as the note, but the row keeps its sequence number, its VAT and
    // its total of 122,00.
    EXPECT_EQ(page[11], Party("Rossi Mario", Amounts("100,00", "", "22,00", "122,00", "")));
    EXPECT_TRUE(page.contains("22  " + Blanks(13) + QString("100,00").rightJustified(14) +
                              QString("22,00").rightJustified(14)));
    EXPECT_TRUE(model.registerRead);
}

TEST_F(SalesRegisterTest, AnEmptyMonthPrintsTheFramesAndStoresTheNumberBeforeTheFirst) {
    RegisterPrintOptions options = March();
    options.firstSequenceNumber = 41;
    const RegisterPrintModel model = BuildSalesRegister(options);
    QStringList expected = Heading(kTitle, {kHeading1, kHeading2});
    // With no document there is no separator under the heading. The list total prints 0,00, while
    // the summary's total line stays blank over its 17 + 14 + 14 = 45 columns.
    expected << Macrons(97) << Blanks(80) + "Totale:" + QString("0,00").rightJustified(10)
             << Blanks(80) + Macrons(17) << "T O T A L I"
             << "Aliquota             Imponibile       Imposta" << Macrons(50) << Blanks(45)
             << Macrons(50);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].Texts(), expected);
    // No number was used, so the last one is 41 - 1 = 40 and the next run can again start at 41.
    EXPECT_EQ(model.lastSequenceNumber, 40);
}

}  // namespace
}  // namespace vat_registers
