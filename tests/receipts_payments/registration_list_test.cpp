// The registration list's lines and the revision window each line opens.
#include "receipts_fixture.h"
#include "receipts_payments/outside_vat_operations.h"
#include "receipts_payments/windows/registration_browser_window.h"
#include "receipts_payments/windows/registration_list.h"

namespace {

using namespace receipts_payments;

// Tests of the text lines built from stored register rows, where every column is checked by its
// character position.
class RegistrationList : public ReceiptsTest {
protected:
    // The document date stays at 1 March while `day` sets the registration date and the start of
    // the register key, which is what a list's start date is compared with. VAT is 22% of the
    // taxable amount, so 100 gives 22.
    void AddPurchase(const QString& id, const QString& protocol, const QString& supplier,
                     double taxable, const QString& number, int day) {
        core::PurchaseVatRowRecord line;
        line.registrationMonth = "03";
        line.protocol = protocol;
        line.documentDate = Date(3, 1);
        line.supplierId = supplier;
        line.taxableAmount = taxable;
        line.vatCode = "22";
        line.vatAmount = taxable * 0.22;
        line.registrationDate = Date(3, day);
        line.description = "Fattura & nota";
        line.registerKey = Key(3, day) + protocol;
        line.registrationNumber = number;
        Put("ia", id, line);
    }
};

TEST_F(RegistrationList, ColumnsOfThePurchaseLinesInBothBrowsers) {
    AddPurchase(" 1", "00007", "00054", 100, "00000001", 10);
    AddPurchase(" 2", "00008", "", 1234.5, "00000002", 12);
    // Starting from 11 March drops the line of the 10th and keeps that of the 12th.
    const auto revision = ReadRegistrationList(VatRegister::Purchases, Key(3, 11), ListMember::Revision);
    ASSERT_EQ(revision.size(), 1u) << "lines before the start date are passed over";
    const QString line = revision[0].text;
    EXPECT_EQ(line.size(), 141);
    EXPECT_EQ(line.mid(0, 10), Date(3, 12));
    // Protocol "00008" loses its leading zeros and is right-aligned in eight characters.
    EXPECT_EQ(line.mid(10, 8), "       8");
    EXPECT_EQ(line.mid(32, 30), QString("Fattura & nota").leftJustified(30));
    EXPECT_EQ(line.mid(62, 20), QString("1.234,50").rightJustified(20))
        << "the amounts grouped as the windows show them, in columns of the widest amount";
    // The taxable column runs from 62 to 82 and four more characters precede the VAT code, hence
    // 86.
    EXPECT_EQ(line.mid(86, 3), "22 ");
    EXPECT_EQ(line.right(8), "00000002");
    // Qt widgets that treat "&" as a shortcut mark need it doubled; a count of one shows that the
    // list text is not escaped that way.
    EXPECT_EQ(line.count('&'), 1) << "a list shows its text as it is";
    EXPECT_EQ(revision[0].number, "00000002");
    EXPECT_DOUBLE_EQ(revision[0].taxable, 1234.5);

    // An empty start date lets both lines through. The taxable column is 19 wide here instead of
    // 20, so the line is 140 long and the VAT code moves from 86 to 85.
    const auto view = ReadRegistrationList(VatRegister::Purchases, {}, ListMember::View);
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[0].text.size(), 140);
    EXPECT_EQ(view[0].text.mid(32, 30), QString("Bianchi srl").leftJustified(30))
        << "a line with a supplier shows its name";
    EXPECT_EQ(view[0].text.mid(85, 3), "22 ");
}

// Each amount column holds the widest amount of a register line: a line of the widest figures
// keeps every column where an everyday line has it, under its heading's caption.
TEST_F(RegistrationList, TheColumnsStayAlignedAtTheWidestAmounts) {
    AddPurchase(" 1", "00007", "", 100, "00000001", 10);
    // Formatted, this amount takes 18 characters with its sign, so a column of 19 still leaves one
    // blank before it.
    AddPurchase(" 2", "00008", "", -99999999999.99, "00000002", 12);
    for (const ListMember member : {ListMember::Revision, ListMember::View}) {
        const auto items = ReadRegistrationList(VatRegister::Purchases, {}, member);
        ASSERT_EQ(items.size(), 2u);
        // The column ends at 82 in the revision list and at 81 in the view. The checks below count
        // from that end, so they serve both layouts.
        const int taxableEnd = member == ListMember::Revision ? 62 + 20 : 62 + 19;
        EXPECT_EQ(items[0].text.size(), items[1].text.size());
        EXPECT_EQ(items[1].text.mid(taxableEnd - 19, 19), " -99.999.999.999,99");
        EXPECT_EQ(items[0].text.mid(taxableEnd + 4, 3), "22 ");
        EXPECT_EQ(items[1].text.mid(taxableEnd + 4, 3), "22 ");
        const QString heading = RegistrationHeading(VatRegister::Purchases, member);
        // "Imponibile" has ten letters, so its last letter must stand over the last digit of the
        // amounts.
        EXPECT_EQ(heading.indexOf("Imponibile") + 10, taxableEnd);
    }
}

TEST_F(RegistrationList, AmountsOutsideVatAndReceiptsLines) {
    SetCounter("iv", 41);
    // The row is written by the real operation rather than by Put, so the list is checked against
    // what a registration stores.
    ASSERT_EQ(RegisterOutsideVatAmount({VatRegister::Receipts, Date(3, 15), "Bollo", 2, {}}).result,
              SaveResult::Saved);
    const auto items = ReadRegistrationList(VatRegister::Receipts, {}, ListMember::View);
    ASSERT_EQ(items.size(), 1u);
    const QString& line = items[0].text;
    EXPECT_EQ(line.mid(10, 22), QString(22, ' '));
    EXPECT_EQ(line.mid(62, 19), QString(19, ' ')) << "a zero amount is blank";
    // The outside-VAT column of the view takes characters 107 to 126, right-aligned.
    EXPECT_EQ(line.mid(107, 19), QString("2,00").rightJustified(19));
    EXPECT_DOUBLE_EQ(items[0].outsideVat, 2);
}

// Needs no archives, as the choice depends on the arguments alone. For purchases and sales the
// sign of the taxable amount picks the window, and marker 1 picks another one for positive
// amounts; receipts open the same window for either sign. With taxable 0, an outside-VAT amount of
// 5 leads to "mcyy2". An empty name means that no window fits, as for a negative sale with the
// marker or a line whose amounts are all zero.
TEST(RevisionWindow, ChosenByRegisterAmountsAndMarker) {
    const struct {
        VatRegister vatRegister;
        double taxable, outsideVat, marker;
        const char* window;
    } cases[] = {
        {VatRegister::Purchases, 0, 5, 0, "mcyy2"},    {VatRegister::Receipts, 10, 0, 0, "mcco2"},
        {VatRegister::Receipts, -10, 0, 0, "mcco2"},   {VatRegister::Purchases, 10, 0, 0, "MCFA2"},
        {VatRegister::Purchases, -10, 0, 0, "MCCA2"},  {VatRegister::Purchases, 10, 0, 1, "MCFAW2"},
        {VatRegister::Sales, 10, 0, 0, "mcfv2"},       {VatRegister::Sales, -10, 0, 0, "mccv2"},
        {VatRegister::Sales, 10, 0, 1, "mcfv2w"},      {VatRegister::Sales, -10, 0, 1, ""},
        {VatRegister::Purchases, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(RevisionWindowFor(c.vatRegister, c.taxable, c.outsideVat, c.marker), c.window);
    }
}

}  // namespace
