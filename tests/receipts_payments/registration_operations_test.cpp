// The saves of receipts and of amounts outside VAT registration: what they write, their
// numbers, their revisions and cancellations, and their failures at each write.
#include "core/records/vat_row_records.h"
#include "core/value_domains.h"
#include "receipts_fixture.h"
#include "receipts_payments/outside_vat_operations.h"
#include "receipts_payments/receipts_operations.h"

namespace {

using namespace receipts_payments;

// Fixes the starting counter values so that the numbers and line ids below can be written out by
// hand: the next value drawn from "iv" is 42 and the next from "dati" is 11.
class ReceiptsSave : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        SetCounter("iv", 41);
        SetCounter("dati", 10);
    }

    // The rows differ in rate, amount and account so that values swapped between rows would show.
    // The third has cents whose VAT needs rounding: 10.05 at 22% is 2.211, kept as 2.21.
    ReceiptsData ThreeRows() {
        ReceiptsData data{Date(3, 15), "Corrispettivo", {}};
        data.rows.push_back({"Cassa", "00051", 100, "100,00", "22", 22, "22,00"});
        data.rows.push_back({"Cassa", "00051", 50, "50,00", "10", 5, "5,00"});
        data.rows.push_back({"Ricavi vendite", "00052", 10.05, "10,05", "22", 2.21, "2,21"});
        return data;
    }
};

TEST_F(ReceiptsSave, WritesOneNumberThenALineAndADocumentLinePerRow) {
    const RegistrationSave saved = RegisterReceipts(ThreeRows());
    ASSERT_EQ(saved.result, SaveResult::Saved);
    EXPECT_EQ(saved.number, "00000042");
    const auto lines = Records<core::ReceiptsVatRowRecord>("ic");
    ASSERT_EQ(lines.size(), 3u);
    const core::ReceiptsVatRowRecord& first = lines.at(" 43");
    EXPECT_EQ(first.registrationNumber, "00000042");
    EXPECT_EQ(first.month, "03");
    EXPECT_EQ(first.dateKey, Key(3, 15));
    EXPECT_EQ(first.vatRate, " 22");
    EXPECT_EQ(first.accountId, "00051");
    EXPECT_EQ(lines.at(" 44").vatRate, " 10");
    EXPECT_DOUBLE_EQ(lines.at(" 45").vatAmount, 2.21);
    const auto documentLines = Records<core::DocumentLineRecord>("tt");
    ASSERT_EQ(documentLines.size(), 3u);
    EXPECT_EQ(documentLines.at(" 11").accountText, "Cassa");
    EXPECT_EQ(documentLines.at(" 13").taxableText, "10,05");
    EXPECT_EQ(CounterValue("iv"), 45);
    EXPECT_EQ(CounterValue("dati"), 13);
}

// Nine value-initialised rows hold neither account nor amount: they are skipped and the save still
// succeeds. The registration number is drawn all the same, so "iv" goes from 41 to 42, while
// "dati", which serves the document lines, stays at 10.
TEST_F(ReceiptsSave, AnEmptySaveUsesANumberAndWritesNothing) {
    ReceiptsData empty{Date(3, 15), "Corrispettivo", std::vector<ReceiptsRow>(9)};
    EXPECT_EQ(RegisterReceipts(empty).result, SaveResult::Saved);
    EXPECT_EQ(CounterValue("iv"), 42);
    EXPECT_EQ(CounterValue("dati"), 10);
    EXPECT_TRUE(Records<core::ReceiptsVatRowRecord>("ic").empty());
}

// The first save takes 42 to 45, so the revision draws 46 as its number and 47 for its one line.
// The three old lines leave "ic" together with the number replaced; "tt" keeps its three and grows
// to four.
TEST_F(ReceiptsSave, RevisionReplacesTheLinesAndKeepsTheOldDocumentLines) {
    ASSERT_EQ(RegisterReceipts(ThreeRows()).result, SaveResult::Saved);
    const LoadedReceipts loaded = LoadReceipts("00000042");
    EXPECT_EQ(loaded.date, Date(3, 15));
    ASSERT_EQ(loaded.rows.size(), 3u);
    EXPECT_EQ(loaded.rows[2].accountText, "Ricavi vendite");
    EXPECT_EQ(Records<core::ReceiptsVatRowRecord>("ic").size(), 3u) << "loading removes nothing";

    ReceiptsData changed = ThreeRows();
    changed.rows.resize(1);
    const RegistrationSave saved = RegisterReceipts(changed, "00000042");
    ASSERT_EQ(saved.result, SaveResult::Saved);
    EXPECT_EQ(saved.number, "00000046");
    const auto lines = Records<core::ReceiptsVatRowRecord>("ic");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second.registrationNumber, "00000046");
    EXPECT_EQ(Records<core::DocumentLineRecord>("tt").size(), 4u);

    // A revision changes the number, so the cancellation has to name 46; nothing is stored under
    // 42 by now.
    EXPECT_EQ(DeleteReceipts("00000046"), SaveResult::Saved);
    EXPECT_TRUE(Records<core::ReceiptsVatRowRecord>("ic").empty());
}

// Revising and cancelling both need the registration they name to be still there. Without this
// refusal the second save would bring a cancelled registration back under a new number.
TEST_F(ReceiptsSave, ARegistrationGoneMeanwhileIsNotSavedAgain) {
    ASSERT_EQ(RegisterReceipts(ThreeRows()).result, SaveResult::Saved);
    ASSERT_EQ(DeleteReceipts("00000042"), SaveResult::Saved);
    const auto before = Snapshot();
    EXPECT_EQ(RegisterReceipts(ThreeRows(), "00000042").result, SaveResult::AlreadyChanged);
    EXPECT_EQ(DeleteReceipts("00000042"), SaveResult::AlreadyChanged);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ReceiptsSave, EverySaveIsWholeOrAbsentWhateverWriteFails) {
    ExpectWholeOrAbsent(
        24, [this] { return RegisterReceipts(ThreeRows()).result == SaveResult::Saved; });
    ExpectWholeOrAbsent(27, [this] {
        return RegisterReceipts(ThreeRows(), "00000042").result == SaveResult::Saved;
    });
    ExpectWholeOrAbsent(4, [] { return DeleteReceipts("00000046") == SaveResult::Saved; });
    EXPECT_TRUE(Records<core::ReceiptsVatRowRecord>("ic").empty());
}

// A row's taxable amount and VAT within the amounts' domain: the edge is stored, one cent
// beyond is refused with its reason and writes nothing.
TEST_F(ReceiptsSave, ARowKeepsToTheAmountsDomain) {
    const double widest = core::kLargestAmount, beyond = widest + 0.01;
    const struct {
        const char* name;
        double taxable, vat;
        bool saved;
    } cases[] = {
        {"the widest taxable and VAT", widest, widest, true},
        {"the smallest", -widest, -widest, true},
        {"a taxable one cent beyond", beyond, 22, false},
        {"a VAT one cent below", 100, -beyond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts of both amounts stay empty, so a refusal can come from the numbers alone.
        const ReceiptsData data{
            Date(3, 15), "Corrispettivo", {{"Cassa", "00051", c.taxable, "", "22", c.vat, ""}}};
        // Messages pile up from case to case; emptied here, the list must hold exactly one after a
        // refusal.
        messages->shown.clear();
        const auto before = Snapshot();
        const RegistrationSave saved = RegisterReceipts(data);
        if (!c.saved) {
            EXPECT_EQ(saved.result, SaveResult::Failed);
            EXPECT_EQ(messages->texts(), std::vector<QString>{core::kBeyondDomainText});
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        ASSERT_EQ(saved.result, SaveResult::Saved);
        int lines = 0;
        // Lines of the accepted cases before this one are still in the table, hence the filter by
        // registration number.
        for (const auto& [id, line] : Records<core::ReceiptsVatRowRecord>("ic")) {
            if (line.registrationNumber != saved.number) continue;
            ++lines;
            // Compared without tolerance: the edge must come back exactly as it was given.
            EXPECT_EQ(line.taxableAmount, c.taxable);
            EXPECT_EQ(line.vatAmount, c.vat);
        }
        EXPECT_EQ(lines, 1);
    }
}

class OutsideVatSave : public ReceiptsTest {
protected:
    void SetUp() override {
        ReceiptsTest::SetUp();
        SetCounter("iv", 41);
    }
    // The amount is negative by default, so its sign has to survive in whichever register is
    // chosen.
    OutsideVatData Amount(VatRegister target, const QString& accountId = "00051") {
        return {target, Date(3, 15), "Rimborso", -12.5, accountId};
    }
};

// Unlike a receipt, an amount uses the same counter value for its number and its line id: 42 gives
// "00000042" and " 42". The registers share the counter, so three saves into three tables take 42,
// 43 and 44.
TEST_F(OutsideVatSave, OneLineInTheChosenRegisterUnderOneCounterValue) {
    ASSERT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Purchases)).number, "00000042");
    const core::PurchaseVatRowRecord purchase = Records<core::PurchaseVatRowRecord>("ia").at(" 42");
    // In the purchase register the key is the date's key followed by "99999"; a sale saved the
    // same way has the date's key alone.
    EXPECT_EQ(purchase.registerKey, Key(3, 15) + "99999");
    EXPECT_EQ(purchase.registrationMonth, "03");
    EXPECT_DOUBLE_EQ(purchase.nonVatAmount, -12.5);
    EXPECT_EQ(purchase.accountId, "00051");

    ASSERT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Sales, "")).number, "00000043");
    const core::SalesVatRowRecord sale = Records<core::SalesVatRowRecord>("iv").at(" 43");
    EXPECT_EQ(sale.registerKey, Key(3, 15));
    EXPECT_TRUE(sale.accountId.isEmpty());

    ASSERT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Receipts)).number, "00000044");
    const core::ReceiptsVatRowRecord receipt = Records<core::ReceiptsVatRowRecord>("ic").at(" 44");
    EXPECT_EQ(receipt.dateKey, Key(3, 15));
    EXPECT_TRUE(receipt.vatCode.isEmpty());
    EXPECT_DOUBLE_EQ(receipt.outsideVatAmount, -12.5);
}

// The counter stands at 41 and its next value, 42, is already a line of the purchase register, so
// the save goes on to 43. Number and id move together: one staying at 42 would break the pairing.
TEST_F(OutsideVatSave, ATakenIdPassesToTheNextValueForIdAndNumber) {
    Put("ia", " 42", core::PurchaseVatRowRecord{});
    EXPECT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Purchases)).number, "00000043");
    EXPECT_EQ(Records<core::PurchaseVatRowRecord>("ia").at(" 43").registrationNumber, "00000043");
    EXPECT_EQ(CounterValue("iv"), 43);
}

TEST_F(OutsideVatSave, RevisionMovesTheAmountToAnotherRegister) {
    ASSERT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Purchases)).result, SaveResult::Saved);
    const LoadedOutsideVat loaded = LoadOutsideVatAmount(VatRegister::Purchases, "00000042");
    ASSERT_TRUE(loaded.found);
    // The save was given the account's id "00051" and no name, yet loading answers with the name.
    EXPECT_EQ(loaded.accountText, "Cassa");
    EXPECT_EQ(loaded.data.date, Date(3, 15));
    OutsideVatData moved = loaded.data;
    moved.target = VatRegister::Sales;
    // A replaced amount is named by register, number and line id together, since the new line may
    // go to another table.
    const ReplacedRegistration old{VatRegister::Purchases, "00000042", loaded.lineId};
    EXPECT_EQ(RegisterOutsideVatAmount(moved, old).number, "00000043");
    EXPECT_TRUE(Records<core::PurchaseVatRowRecord>("ia").empty());
    EXPECT_EQ(Records<core::SalesVatRowRecord>("iv").size(), 1u);
    // The purchase line went with the first move, so repeating it with the same old registration
    // is refused instead of adding a second sale.
    EXPECT_EQ(RegisterOutsideVatAmount(moved, old).result, SaveResult::AlreadyChanged);
    EXPECT_EQ(DeleteOutsideVatAmount({VatRegister::Sales, "00000043", " 43"}), SaveResult::Saved);
    EXPECT_TRUE(Records<core::SalesVatRowRecord>("iv").empty());
}

// Each step needs the one before: 42 in purchases is replaced by 43 in sales, which is then
// cancelled. As with the receipts, the numbers hold because failed attempts leave the counter
// where it was.
TEST_F(OutsideVatSave, EverySaveIsWholeOrAbsentWhateverWriteFails) {
    ASSERT_EQ(RegisterOutsideVatAmount(Amount(VatRegister::Purchases)).result, SaveResult::Saved);
    const ReplacedRegistration old{VatRegister::Purchases, "00000042", " 42"};
    ExpectWholeOrAbsent(5, [&] {
        return RegisterOutsideVatAmount(Amount(VatRegister::Sales), old).result ==
               SaveResult::Saved;
    });
    ExpectWholeOrAbsent(2, [] {
        return DeleteOutsideVatAmount({VatRegister::Sales, "00000043", " 43"}) == SaveResult::Saved;
    });
}

// An amount outside VAT within the amounts' domain, in each register: the edge is stored, one
// cent beyond is refused with its reason and writes nothing.
TEST_F(OutsideVatSave, TheAmountKeepsToTheAmountsDomain) {
    const double widest = core::kLargestAmount, beyond = widest + 0.01;
    // Each register gets one amount at the edge and one a cent beyond it, with both signs
    // occurring among the accepted and the refused.
    const struct {
        VatRegister target;
        double amount;
        bool saved;
    } cases[] = {
        {VatRegister::Purchases, -widest, true}, {VatRegister::Sales, widest, true},
        {VatRegister::Receipts, -widest, true},  {VatRegister::Purchases, -beyond, false},
        {VatRegister::Sales, beyond, false},     {VatRegister::Receipts, beyond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Some amounts occur for two registers, so the trace needs the register too to tell the
        // cases apart.
        SCOPED_TRACE(static_cast<int>(c.target));
        OutsideVatData data = Amount(c.target);
        data.amount = c.amount;
        messages->shown.clear();
        const auto before = Snapshot();
        const RegistrationSave saved = RegisterOutsideVatAmount(data);
        if (c.saved) {
            ASSERT_EQ(saved.result, SaveResult::Saved);
            // Read back through the loading used for revisions, again without tolerance.
            EXPECT_EQ(LoadOutsideVatAmount(c.target, saved.number).data.amount, c.amount);
        } else {
            EXPECT_EQ(saved.result, SaveResult::Failed);
            EXPECT_EQ(messages->texts(), std::vector<QString>{core::kBeyondDomainText});
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

}  // namespace
