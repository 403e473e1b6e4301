// The purchase VAT register's print model: entries by protocol, the non-deductible VAT cost
// line as an entry of its own, the protocol gaps and the summary page with its three blocks.
#include "vat_registers/purchase_register.h"

#include "core/records/vat_row_records.h"
#include "core/store/session_records.h"
#include "register_fixture.h"

namespace vat_registers {
namespace {

// The expected lines are spelled out here in full, blanks included, and compared as exact strings,
// so one blank more or less in a heading fails the tests.
const QString kTitle = Blanks(23) + "REGISTRO IVA ACQUISTI " + "   Mese: Marzo  Anno: 2026";
const QString kHeading1 = "N.    Data Reg.   N.Prot. Data doc.   N.doc." + Blanks(46) + "Importi ";
const QString kHeading2 =
    "Ragione sociale/Descrizione         Imponibile Aliq.  Imposta     Totale Note           "
    "fuori iva";
const QString kSeparator(98, '-');
const QString kRateHeading = "Aliquota             Imponibile       Imposta";

// Columns 37 to 98 of a party or continuation line.
QString Amounts(const QString& taxable, const QString& rate, const QString& vat,
                const QString& total, const QString& note, const QString& outside = {}) {
    // The widths 10 + 2 + 4 + 10 + 10 + 1 + 15 + 10 make the 62 columns. Justifying pads but does
    // not cut, so a text longer than its column widens the line.
    return taxable.rightJustified(10) + "  " + rate.leftJustified(4) + vat.rightJustified(10) +
           total.rightJustified(10) + " " + note.leftJustified(15) + outside.rightJustified(10);
}

// Six blanks and thirty columns of name make 36, so the amounts start at column 37. A continuation
// line has Blanks(36) in place of this part.
QString Party(const QString& name, const QString& amounts) {
    return Blanks(6) + name.leftJustified(30) + amounts;
}

// The label takes 17 columns (4 + 13) and each amount 14, 45 in all. The total rows repeat these
// widths, with blanks instead of the rate.
QString RateRow(const QString& rate, const QString& taxable, const QString& vat) {
    return rate.leftJustified(4) + Blanks(13) + taxable.rightJustified(14) + vat.rightJustified(14);
}

// The summary page after its heading: the three blocks with the given rows and totals.
QStringList SummaryBlocks(const QStringList& normalRows, const QString& normalTotal,
                          const QStringList& nonDeductibleRows, const QString& nonDeductibleTotal,
                          const QStringList& exemptRows, const QString& exemptTotal) {
    QStringList lines;
    // The separator is a line of two blanks, not an empty one. Each block opens with one and the
    // first two also close with one, so two stand between blocks and none follows the last.
    lines << "  "
          << "IVA NORMALE" << kRateHeading << normalRows << Macrons(50) << normalTotal
          << Macrons(50) << "  "
          << "  "
          << "IVA INDETRAIBILE" << kRateHeading << nonDeductibleRows << Macrons(50)
          << nonDeductibleTotal << Macrons(50) << "  "
          << "  "
          << "ESENTE - NON SOGGETTO"
          << "Articolo           Imponibile  " << exemptRows << Macrons(50) << exemptTotal
          << Macrons(50);
    return lines;
}

using PurchaseRegisterTest = RegisterTest;

// Five rows make four entries over all three summary blocks: 22 and A4 are ordinary, I2 is
// non-deductible and E1 exempt.
TEST_F(PurchaseRegisterTest, AnInvoiceWithItsContinuationAndItsNonDeductibleCostLine) {
    AddRow(Purchase("00012", 10, "22", 1000, 220));
    AddRow(Purchase("00012", 10, "A4", 100, 4.5));
    core::PurchaseVatRowRecord cost;  // the cost line the invoice window adds, under its key
    cost.registrationMonth = "03";
    cost.registrationDate = "10/03/2026";
    cost.nonVatAmount = 30;
    cost.description = "Iva indetraibile";
    // The same key as both rows of invoice 00012: year, month, day 10, protocol. The line has no
    // protocol of its own, and is expected after the invoice as entry 00002, not as a
    // continuation.
    cost.registerKey = "2026031000012";
    AddRow(cost);
    AddRow(Purchase("00013", 11, "I2", 200, 44));
    AddRow(Purchase("00014", 11, "E1", 80, 0));

    const RegisterPrintModel model = BuildPurchaseRegister(March());
    ASSERT_EQ(model.pages.size(), 2u);
    QStringList expected = Heading(kTitle, {kHeading1, kHeading2});
    const QString supplier = "Bianchi Forniture";
    // The second row of 00012 takes no number and no name, only its amounts under the first. The
    // cost line has just the date beside its number, and its 30,00 stands in the last column, the
    // only one the page totals.
    expected << kSeparator << "00001 10/03/2026    12    10/02/2026  F/00012"
             << Party(supplier, Amounts("1000,00", "22", "220,00", "1220,00", "Iva 22%"))
             << Blanks(36) + Amounts("100,00", "4.5", "4,50", "104,50", "Iva 4,5%") << kSeparator
             << "00002 10/03/2026" + Blanks(22)
             << Party("Iva indetraibile", Amounts("", "", "", "", "", "30,00")) << kSeparator
             << "00003 11/03/2026    13    11/02/2026  F/00013"
             << Party(supplier, Amounts("200,00", "22", "44,00", "244,00", "Indetraibile"))
             << kSeparator << "00004 11/03/2026    14    11/02/2026  F/00014"
             << Party(supplier, Amounts("80,00", "", "", "80,00", "Esente art.10")) << Macrons(98)
             << Blanks(81) + "Totale:" + QString("30,00").rightJustified(10)
             << Blanks(81) + Macrons(17);
    EXPECT_EQ(model.pages[0].Texts(), expected);

    // The second page has no column headings, just a line of two blanks. Its amounts carry a
    // thousands point (1.000,00), while the list writes 1000,00.
    expected = Heading(kTitle, {"  "});
    // The ordinary block sums 1000 + 100 = 1.100,00 and 220 + 4,50 = 224,50. The I2 row has the
    // same rate, 22, but stays out of that sum and has its own block. The 30,00 outside VAT enters
    // none of the three.
    expected << SummaryBlocks(
        {RateRow("22", "1.000,00", "220,00"), RateRow("4.5", "100,00", "4,50")},
        Blanks(17) + QString("1.100,00").rightJustified(14) + QString("224,50").rightJustified(14),
        {RateRow("22", "200,00", "44,00")},
        Blanks(17) + QString("200,00").rightJustified(14) + QString("44,00").rightJustified(14),
        {QString("Esente art.10").leftJustified(15) + QString("80,00").rightJustified(14)},
        Blanks(15) + QString("80,00").rightJustified(14));
    EXPECT_EQ(model.pages[1].Texts(), expected);
    // Entries are counted, not rows: the continuation of 00012 does not advance the number.
    EXPECT_EQ(model.lastSequenceNumber, 4);
    EXPECT_TRUE(model.gapNotices.isEmpty());  // 12, the cost line, 13, 14
}

TEST_F(PurchaseRegisterTest, TheWidestAmountsKeepABlankBeforeEachOther) {
    AddRow(Purchase("00012", 10, "22", 999999.99, 220000));
    const QStringList page = BuildPurchaseRegister(March()).pages.at(0).Texts();
    EXPECT_EQ(page[11], Party("Bianchi Forniture", " 999999,99  22   220000,00 1219999,99 " +
                                                       QString("Iva 22%").leftJustified(15) +
                                                       Blanks(10)));
}

TEST_F(PurchaseRegisterTest, AnEmptyMonthPrintsZerosInTheOrdinaryBlockAndBlanksInTheOthers) {
    RegisterPrintOptions options = March();
    // With no entry to number, the last number must come out as 8 - 1 = 7, so that the one
    // following it is still 8.
    options.firstSequenceNumber = 8;
    options.pageNumbering = true;
    options.firstPageNumber = 3;
    const RegisterPrintModel model = BuildPurchaseRegister(options);
    ASSERT_EQ(model.pages.size(), 2u);
    // The page number goes on the company name's line, after the name padded to 88 columns. It
    // starts from firstPageNumber and goes on to 4 on the summary page.
    const QString name = core::store::CompanyInUse().companyName.leftJustified(88);
    QStringList expected = Heading(kTitle, {kHeading1, kHeading2}, 0, name + " 3");
    expected << Macrons(98) << Blanks(81) + "Totale:" + QString("0,00").rightJustified(10)
             << Blanks(81) + Macrons(17);
    EXPECT_EQ(model.pages[0].Texts(), expected);
    expected = Heading(kTitle, {"  "}, 0, name + " 4");
    // The empty blocks keep their total line as blanks of full width: 45 is 17 + 14 + 14, and 29
    // is 15 + 14. Only the ordinary block writes 0,00, once for each of its two amounts.
    expected << SummaryBlocks({}, Blanks(17) + QString("0,00").rightJustified(14).repeated(2), {},
                              Blanks(45), {}, Blanks(29));
    EXPECT_EQ(model.pages[1].Texts(), expected);
    EXPECT_EQ(model.lastSequenceNumber, 7);
}

// In key order the protocols run 12, 14, 14, 13, 14. From 12 to 14 is a jump, the repeated 14 is a
// second row of one invoice, 14 to 13 goes backwards and is noticed too, and 13 to 14 is in
// sequence.
TEST_F(PurchaseRegisterTest, AJumpInTheProtocolsIsNoticedWithBothNumbers) {
    AddRow(Purchase("00012", 10, "22", 100, 22));
    AddRow(Purchase("00014", 10, "22", 100, 22));
    AddRow(Purchase("00014", 10, "10", 100, 10));
    AddRow(Purchase("00013", 11, "22", 100, 22));
    AddRow(Purchase("00014", 12, "22", 100, 22));
    EXPECT_EQ(BuildPurchaseRegister(March()).gapNotices,
              QStringList(
                  {"Salto protocollo dal numero: 12- 14", "Salto protocollo dal numero: 14- 13"}));
}

}  // namespace
}  // namespace vat_registers
