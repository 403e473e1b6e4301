// The document save: what a registration writes, field by field, for each member; the
// refusals, which write nothing; a failure at each write, which leaves nothing; a lock held
// by another workstation; the non-deductible VAT entry's "des.dat" planted as a link.
#include "documents/document_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_locks.h"
#include "core/value_domains.h"
#include "documents/non_deductible_entry.h"
#include "documents/row_vat.h"
#include "documents_fixture.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "isam/sync_count.h"
#include "platform/amounts.h"
#include "support/child_process.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/planted_link.h"
#include "support/fixtures/session_records.h"
#include "support/fixtures/write_faults.h"

namespace documents {
namespace {

using platform::Currency;

// Registers documents through RegisterDocument on the fixture's archives, then reads back the
// register lines, document lines, deadlines, counters and messages. Most tests take the valid
// PurchaseInvoice, change what they are about and save it. Its two rows come to 133.06: 100 plus
// 22 of VAT, and 10.05 plus 1.01. Expected ids follow from the starting counters: "iv" at 152,
// "dati" at 40, "prot1" at 11 and "scafornrd" at 17. Later tests cover failed writes, a lock held
// by another process and the file that keeps the last description.
class SaveTest : public DocumentsTest {};

// Halves go up, not away from zero: 10.05 at 10 gives 1.005 and becomes 1.01, while -1.25 at 10
// gives -0.125 and becomes -0.12.
TEST(RowVatTest, HalfACentGoesUpAfterTheRateToTheTenThousandth) {
    const struct {
        double taxable;
        double rate;
        double vat;
    } cases[] = {
        {100.00, 22, 22.00}, {10.05, 10, 1.01}, {0.04, 10, 0.00},
        {33.33, 22, 7.33},   {-1.25, 10, -0.12}, {12.345, 100, 12.35},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowVat(Currency::FromDouble(c.taxable), c.rate), Currency::FromDouble(c.vat))
            << c.taxable << " at " << c.rate;
}

// Walks through the outcomes of one taxable amount, 100.00, as the code changes. The last two
// calls use the same code "ID" and differ only in the rule passed.
TEST_F(SaveTest, ComputeRowVatFollowsTheCodeAndTheMember) {
    using Kind = RowVatOutcome::Kind;
    const Currency hundred = Currency::FromCents(10000);
    EXPECT_EQ(ComputeRowVat(hundred, "", NonDeductibleRule::Inform).kind, Kind::Emptied);
    EXPECT_EQ(ComputeRowVat(hundred, "XX", NonDeductibleRule::Inform).kind, Kind::UnknownCode);
    const RowVatOutcome computed = ComputeRowVat(hundred, "22", NonDeductibleRule::Inform);
    EXPECT_EQ(computed.kind, Kind::Computed);
    EXPECT_EQ(computed.vat, Currency::FromCents(2200));
    // A zero rate is an outcome of its own, not a computed VAT of nothing, and brings the code's
    // description with it.
    const RowVatOutcome zero = ComputeRowVat(hundred, "N4", NonDeductibleRule::Inform);
    EXPECT_EQ(zero.kind, Kind::ZeroRate);
    EXPECT_EQ(zero.description, "Esente art. 10");
    const RowVatOutcome informed = ComputeRowVat(hundred, "ID", NonDeductibleRule::Inform);
    EXPECT_EQ(informed.kind, Kind::Computed);
    EXPECT_EQ(informed.information, "Iva indetraibile");
    EXPECT_EQ(informed.vat, Currency::FromCents(2200));
    // Under Refuse the code that was computed with a notice above is turned down.
    EXPECT_EQ(ComputeRowVat(hundred, "ID", NonDeductibleRule::Refuse).kind, Kind::Refused);
}

// A code typed is found in the table as every report finds it: blanks around it and the letters'
// case aside, blanks alone the empty code.
TEST_F(SaveTest, ATypedCodeIsFoundAsTheReportsFindIt) {
    using Kind = RowVatOutcome::Kind;
    const Currency hundred = Currency::FromCents(10000);
    // Ignoring blanks does not mean matching by prefix: " 2" is looked up as "2", which is unknown
    // although "22" exists.
    const struct {
        const char* code;
        Kind kind;
        // Checked for every case, so the outcomes that compute no VAT must also leave the amount
        // at zero.
        std::int64_t vatCents;
    } cases[] = {
        {" 22", Kind::Computed, 2200}, {"22 ", Kind::Computed, 2200}, {" 4", Kind::Computed, 400},
        {"4 ", Kind::Computed, 400},   {" n4", Kind::ZeroRate, 0},    {"id", Kind::Computed, 2200},
        {" ", Kind::Emptied, 0},       {"  ", Kind::Emptied, 0},      {" 2", Kind::UnknownCode, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const RowVatOutcome outcome = ComputeRowVat(hundred, c.code, NonDeductibleRule::Inform);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.vat, Currency::FromCents(c.vatCents));
    }
    // The save finds it the same way: the line keeps the code as typed and takes its rate.
    DocumentData document = PurchaseInvoice();
    // 100.00 at 4 per cent gives 4.00 of VAT, so the total of 104.00 below keeps the document
    // balanced.
    document.rows = {Row("Merci c/acquisti", 100, " 4", 4)};
    document.total = Currency::FromCents(10400);
    const SaveResult result = RegisterDocument(document);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.begin()->second.vatCode, " 4");
    // The blank here belongs to the way a rate is written, not to the typed code: a plain "22" is
    // stored with the rate " 22" too.
    EXPECT_EQ(lines.begin()->second.vatRate, " 4");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(SaveTest, APurchaseInvoiceWritesItsLinesDocumentLinesProtocolAndDeadlines) {
    const SaveResult result = RegisterDocument(PurchaseInvoice());
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.registrationNumber, "00000153");
    EXPECT_TRUE(messages->shown.empty());

    const auto lines = PurchaseLines();
    ASSERT_EQ(lines.size(), 2u);
    // Line ids are numbers with one leading blank, so the lookup needs " 154" and not "154".
    const core::PurchaseVatRowRecord& first = lines.at(" 154");
    EXPECT_EQ(first.registrationMonth, "03");
    EXPECT_EQ(first.protocol, "00012");
    EXPECT_EQ(first.documentNumber, "FT 881");
    EXPECT_EQ(first.documentDate, Date("10/03"));
    EXPECT_EQ(first.supplierId, "00101");
    EXPECT_DOUBLE_EQ(first.taxableAmount, 100);
    EXPECT_EQ(first.vatCode, "22");
    EXPECT_EQ(first.vatRate, " 22");
    EXPECT_DOUBLE_EQ(first.vatAmount, 22);
    EXPECT_EQ(first.registrationDate, Date("15/03"));
    EXPECT_DOUBLE_EQ(first.nonVatAmount, 0);
    EXPECT_EQ(first.accountId, "00201");
    EXPECT_EQ(first.description, "");
    // The register key is year, month, day and five-digit protocol, which puts lines in order of
    // registration date and then protocol.
    EXPECT_EQ(first.registerKey, data->year() + "0315" + "00012");
    EXPECT_EQ(first.registrationNumber, "00000153");
    EXPECT_DOUBLE_EQ(first.withoutLineAccounts, 0);
    EXPECT_DOUBLE_EQ(first.earlierYearCreditNote, 0);
    // Joined so that one check proves both fields empty.
    EXPECT_EQ(first.reserved18 + first.reserved19, "");
    const core::PurchaseVatRowRecord& second = lines.at(" 155");
    EXPECT_DOUBLE_EQ(second.taxableAmount, 10.05);
    EXPECT_EQ(second.vatRate, " 10");
    EXPECT_DOUBLE_EQ(second.vatAmount, 1.01);
    EXPECT_EQ(second.accountId, "00202");

    const auto documentLines = DocumentLines();
    ASSERT_EQ(documentLines.size(), 2u);
    // Document lines draw ids from their own counter, "dati", and are tied to the register lines
    // by the registration number.
    const core::DocumentLineRecord& line41 = documentLines.at(" 41");
    EXPECT_EQ(line41.registrationNumber, "00000153");
    EXPECT_EQ(line41.accountText, "Merci c/acquisti");
    EXPECT_EQ(line41.vatCode, "22");
    const core::DocumentLineRecord& line42 = documentLines.at(" 42");
    // Document lines hold their amounts as text, so they are parsed before being compared.
    EXPECT_DOUBLE_EQ(platform::ParseAmount(line42.taxableText), 10.05);
    EXPECT_DOUBLE_EQ(platform::ParseAmount(line42.vatAmountText), 1.01);

    EXPECT_EQ(CounterValue("iv"), 155);
    EXPECT_EQ(CounterValue("dati"), 42);
    // Not a draw like the others: the counter takes the protocol written on the document, here 12.
    EXPECT_EQ(CounterValue("prot1"), 12);
    EXPECT_EQ(CounterValue("scafornrd"), 19);
    const auto deadlines = SupplierDeadlines();
    ASSERT_EQ(deadlines.size(), 2u);
    // The total of 133.06 is split into two equal deadlines of 66.53, due at the end of April and
    // the end of May.
    EXPECT_DOUBLE_EQ(deadlines.at("00000018").amount, 66.53);
    EXPECT_EQ(deadlines.at("00000018").dueDate, data->year() + "0430");
    EXPECT_EQ(deadlines.at("00000018").documentNumber, "FT 881");
    EXPECT_DOUBLE_EQ(deadlines.at("00000019").amount, 66.53);
    EXPECT_EQ(deadlines.at("00000019").dueDate, data->year() + "0531");
}

// A protocol of 12 saved while the counter stands at 20 must leave it there, or numbers already
// passed would come round again.
TEST_F(SaveTest, TheProtocolCounterNeverGoesDown) {
    SetCounter("prot1", 20);
    ASSERT_EQ(RegisterDocument(PurchaseInvoice()).outcome, SaveOutcome::Saved);
    EXPECT_EQ(CounterValue("prot1"), 20);
}

// The register keeps a protocol in five digits: the highest, 99999, is saved as any other
// (a longer one is refused before anything is written: RefusalsWriteNothing).
TEST_F(SaveTest, TheHighestFiveDigitProtocolIsSaved) {
    DocumentData document = PurchaseInvoice();
    document.protocol = "99999";
    ASSERT_EQ(RegisterDocument(document).outcome, SaveOutcome::Saved);
    for (const auto& [id, line] : PurchaseLines()) {
        EXPECT_EQ(line.protocol, "99999");
        // The protocol fills the last five characters of the register key, so a longer one would
        // break the key's fixed width.
        EXPECT_EQ(line.registerKey.right(5), "99999");
    }
    // The counter jumps from 11 straight to the saved protocol.
    EXPECT_EQ(CounterValue("prot1"), 99999);
}

// Each case spoils one thing in a valid invoice and names the exact text, field and row of the
// refusal. A new check in the save needs a case here.
TEST_F(SaveTest, RefusalsWriteNothing) {
    const struct {
        const char* name;
        // Edits the document in place. The first case puts day 20 in the registration date, copies
        // it to the document date and then restores day 15, so only the document date ends up
        // later.
        std::function<void(DocumentData&)> change;
        const char* text;
        Field field;
        // Counted from zero, with -1 for a refusal that concerns the whole document. A row added
        // to the invoice's two is therefore row 2.
        int row;
    } cases[] = {
        {"document after registration", [](DocumentData& d) { d.documentDate = d.registrationDate.replace(0, 2, "20"); d.registrationDate.replace(0, 2, "15"); },
         "La data di registrazione è precedente alla data del documento", Field::Stay, -1},
        {"no supplier", [](DocumentData& d) { d.party.clear(); }, "NON E' STATO INSERITO IL FORNITORE", Field::Party, -1},
        {"no protocol", [](DocumentData& d) { d.protocol = "0"; }, "NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO", Field::Protocol, -1},
        {"six-digit protocol", [](DocumentData& d) { d.protocol = "200001"; }, "IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE", Field::Protocol, -1},
        {"five digits after a zero", [](DocumentData& d) { d.protocol = "012345"; }, "IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE", Field::Protocol, -1},
        {"protocol with a sign", [](DocumentData& d) { d.protocol = "+12"; }, "IL NUMERO DI PROTOCOLLO NON PUO' SUPERARE LE 5 CIFRE", Field::Protocol, -1},
        {"no taxable", [](DocumentData& d) { d.rows = {Row("", 0, "", 0)}; d.total = {}; }, "Non è stato inserito nessun imponibile", Field::Stay, -1},
        {"imbalance", [](DocumentData& d) { d.total = Currency::FromCents(13307); }, "0,01", Field::Stay, -1},
        {"account without taxable", [](DocumentData& d) { d.rows.push_back(Row("Spese varie", 0, "22", 0)); }, "E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", Field::Taxable, 2},
        {"taxable without account", [](DocumentData& d) { d.rows[1].accountText.clear(); }, "E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", Field::Account, 1},
        {"taxable without code", [](DocumentData& d) { d.rows[0].vatCode.clear(); }, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", Field::VatCode, 0},
        {"taxable with a code of blanks", [](DocumentData& d) { d.rows[0].vatCode = "  "; }, "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", Field::VatCode, 0},
        {"lone VAT", [](DocumentData& d) { d.rows.push_back(Row("", 0, "22", 1)); d.total += Currency::FromCents(100); }, "E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", Field::Account, 2},
        {"registration date outside the year", [](DocumentData& d) { d.registrationDate = "15/03/1999"; d.documentDate = "10/03/1999"; }, "La data inserita non è valida", Field::RegistrationDate, -1},
        {"document date invalid", [](DocumentData& d) { d.documentDate = "31/02/" + d.registrationDate.mid(6); }, "La data inserita non è valida", Field::DocumentDate, -1},
        {"customer as supplier", [](DocumentData& d) { d.party = "ROSSI SRL"; }, "", Field::Party, -1},
        {"party not in the chart", [](DocumentData& d) { d.party = "NESSUNO"; }, "", Field::Party, -1},
        {"account of another type", [](DocumentData& d) { d.rows[1].accountText = "BIANCHI SPA"; }, "", Field::Account, 1},
        {"unknown VAT code", [](DocumentData& d) { d.rows[1].vatCode = "XX"; }, "", Field::VatCode, 1},
        {"total one cent beyond", [](DocumentData& d) { d.total = Currency::FromDouble(core::kLargestTotal + 0.01); }, "Importo non valido.", Field::Total, -1},
        {"taxable one cent beyond", [](DocumentData& d) { d.rows[0].taxable = Currency::FromDouble(core::kLargestAmount + 0.01); }, "Importo non valido.", Field::Taxable, 0},
        {"VAT one cent below", [](DocumentData& d) { d.rows[1].vat = Currency::FromDouble(-core::kLargestAmount - 0.01); }, "Importo non valido.", Field::Stay, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so no change carries over into the next.
        DocumentData document = PurchaseInvoice();
        c.change(document);
        const SaveResult result = RegisterDocument(document);
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        // For the imbalance the text is the difference itself: a total of 133.07 against rows of
        // 133.06 gives "0,01".
        EXPECT_EQ(result.refusal.text, QString::fromUtf8(c.text));
        EXPECT_EQ(result.refusal.field, c.field);
        EXPECT_EQ(result.refusal.row, c.row);
        // Checked inside the loop, so a case that leaves something behind is the one named in the
        // failure.
        ExpectNothingWritten();
    }
}

// The widest row amounts, summed up to the widest total, are stored, and the deadlines share
// that total.
TEST_F(SaveTest, TheWidestRowsAndTotalAreStored) {
    const double widest = core::kLargestAmount;
    DocumentData document = PurchaseInvoice();
    // Fifty rows, each with the largest taxable amount and the same figure as VAT, come to a
    // hundred times 99,999,999,999.99, or 9,999,999,999,999.00. The row of 0.99 below brings the
    // sum exactly to the largest total. The VAT is not 22 per cent of the taxable amount, and the
    // save stores it as given.
    document.rows.assign(50, Row("Merci c/acquisti", widest, "22", widest));
    document.rows.push_back(Row("Spese varie", 0.99, "10", 0));
    document.total = Currency::FromCents(999'999'999'999'999);  // core::kLargestTotal
    ASSERT_EQ(RegisterDocument(document).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(messages->shown.empty());
    Currency lines, deadlines;
    for (const auto& [id, line] : PurchaseLines()) {
        // Leaves out the 0.99 row, which goes to another account.
        if (line.accountId == "00201") {
            EXPECT_EQ(line.taxableAmount, widest);
            EXPECT_EQ(line.vatAmount, widest);
        }
        // Added up as Currency, because a running sum of doubles this large could lose cents.
        lines += Currency::FromDoubleAsShown(line.taxableAmount) +
                 Currency::FromDoubleAsShown(line.vatAmount);
    }
    for (const auto& [id, deadline] : SupplierDeadlines())
        deadlines += Currency::FromDoubleAsShown(deadline.amount);  // to the cent
    EXPECT_EQ(PurchaseLines().size(), 51u);
    EXPECT_EQ(lines, document.total);
    // However the total is divided, the shares must add up to it with no cent lost or gained.
    EXPECT_EQ(deadlines, document.total);
}

// Plants a register line with the invoice's protocol straight into the archive, as if another
// workstation had saved it first.
TEST_F(SaveTest, AProtocolRegisteredMeanwhileIsRefusedUnderTheLock) {
    core::PurchaseVatRowRecord other;
    other.protocol = "00012";
    core::store::OpenArchives purchaseVatOpen({core::store::Archive::PurchaseVat});
    ASSERT_EQ(core::store::Add(" 9", other), 0);
    // The archive is opened only for planting the line and closed before the save runs.
    purchaseVatOpen.Close();
    const SaveResult result = RegisterDocument(PurchaseInvoice());
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_EQ(result.refusal.text, "Protocollo già registrato");
    // The one line left is the planted one, and both counters still stand at their starting
    // values: the refusal comes before any number is spent.
    EXPECT_EQ(PurchaseLines().size(), 1u);
    EXPECT_EQ(CounterValue("iv"), 152);
    EXPECT_EQ(CounterValue("prot1"), 11);
}

// Repeats the save with a fault at one write after another. Each failed attempt must leave the
// archives and counters as they were, so that the next starts from the same state.
TEST_F(SaveTest, AFailureAtAnyWriteLeavesNoDocumentAndNoCounterSpent) {
    SaveResult result;
    // The count is 22: seven draws at two writes each make 14, then four lines, one "prot1", two
    // deadlines and one commit. A change to what the save writes changes this number.
    FailEachWrite(
        // Seven counter draws (the number, two lines, two document lines, two deadlines), each a
        // write and the commit of its nested batch; four lines, "prot1", two deadlines, the commit.
        22,
        [&] {
            result = RegisterDocument(PurchaseInvoice());
            // Tells the helper whether this attempt went through.
            return result.outcome == SaveOutcome::Saved;
        },
        [&] {
            EXPECT_EQ(result.outcome, SaveOutcome::Failed);
            ExpectNothingWritten();
            EXPECT_EQ(messages->shown.size(), 1u) << "the failure, told once the save let go";
            // Cleared so that the next failure is again the only message counted.
            messages->shown.clear();
        });
    // Two lines in all: one attempt was saved, and the failed ones added none.
    EXPECT_EQ(PurchaseLines().size(), 2u);
}

// Compares the syncs to disk of a one-row save with those of a fourteen-row save. Equal counts
// mean that the rows do not commit one by one.
TEST_F(SaveTest, ASaveIsOneTransactionWhateverItsRows) {
    std::vector<std::uint64_t> syncs;
    for (const int rows : {1, 14}) {
        DocumentData document = PurchaseInvoice();
        // Gives protocols 21 and 34; a repeated one would be refused as already registered.
        document.protocol = QString::number(20 + rows);
        document.rows.assign(rows, Row("Merci c/acquisti", 100, "22", 22));
        // The total grows with the rows to stay balanced: 122.00 for one, 1,708.00 for fourteen.
        document.total = Currency::FromCents(12200).Times(rows);
        // Counting covers the save alone, not the preparation of the document.
        isam::testing::StartSyncCount();
        ASSERT_EQ(RegisterDocument(document).outcome, SaveOutcome::Saved);
        syncs.push_back(isam::testing::SyncCount());
        isam::testing::StopSyncCount();
    }
    // Without this, a count that stayed at zero would make the comparison below pass for nothing.
    EXPECT_GT(syncs[0], 0u);
    EXPECT_EQ(syncs[0], syncs[1]) << "one commit, whatever the number of rows";
}

TEST_F(SaveTest, ACounterLockHeldElsewhereWritesNothing) {
    const QString counters = core::gDataDir + data->year() + "ABpr";
    // The lock is taken in a separate process to stand for another workstation. The child reports
    // the result of the lock, then waits, which keeps its handle open.
    ChildProcess child([&](ChildProcess& self) {
        OwnHandle handle(counters);
        self.Send(core::store::TryLock(handle, "iv"));
        self.Receive();
    });
    // Waiting for this answer makes sure the lock is held before the save starts.
    ASSERT_EQ(child.Receive(), 0);
    const SaveResult held = RegisterDocument(PurchaseInvoice());
    // NotSaved is distinct from Refused and Failed: nothing is wrong with the document, and the
    // same one can be saved later.
    EXPECT_EQ(held.outcome, SaveOutcome::NotSaved);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], core::ArchiveInUseText(core::gYear + core::gCompanyCode + "pr"));
    ExpectNothingWritten();
    // Ending the child frees the lock. The same invoice is then saved, which it could not be if
    // the first attempt had left its protocol in the register.
    child.Kill();
    EXPECT_EQ(RegisterDocument(PurchaseInvoice()).outcome, SaveOutcome::Saved);
}

// On the sales side the document number does the work of the protocol: it is padded to five
// digits, completes the register key and is what a repeated invoice is recognised by.
TEST_F(SaveTest, ASalesInvoiceIsKeyedByItsFiveDigitNumber) {
    DocumentData document = PurchaseInvoice();
    document.kind = DocumentKind::SalesInvoice;
    document.protocol.clear();
    document.documentNumber = "7";
    document.party = "ROSSI SRL";
    document.rows = {Row("Ricavi vendite", 100, "22", 22)};
    document.total = Currency::FromCents(12200);
    ASSERT_EQ(RegisterDocument(document).outcome, SaveOutcome::Saved);
    const auto lines = SalesLines();
    ASSERT_EQ(lines.size(), 1u);
    const core::SalesVatRowRecord& line = lines.at(" 154");
    EXPECT_EQ(line.documentNumber, "00007");
    EXPECT_EQ(line.customerId, "00102");
    EXPECT_EQ(line.accountId, "00203");
    // Built as for a purchase, but ending in the padded number: 7 becomes "00007".
    EXPECT_EQ(line.registerKey, data->year() + "0315" + "00007");
    EXPECT_EQ(line.registrationNumber, "00000153");
    // A sales invoice carries no protocol, so the purchase counter stays at 11.
    EXPECT_EQ(CounterValue("prot1"), 11);
    const auto deadlines = CustomerDeadlines();
    ASSERT_EQ(deadlines.size(), 2u);
    EXPECT_EQ(deadlines.begin()->second.documentNumber, "00007");

    // The same document, unchanged, is found by its number although a new registration number
    // would be drawn for it.
    const SaveResult again = RegisterDocument(document);
    EXPECT_EQ(again.outcome, SaveOutcome::Refused);
    EXPECT_EQ(again.refusal.text, "Fattura già registrata");
    EXPECT_EQ(again.refusal.field, Field::DocumentNumber);
    // The five-digit limit applies here as it does to a purchase protocol.
    document.documentNumber = "100000";
    const SaveResult sixDigits = RegisterDocument(document);
    EXPECT_EQ(sixDigits.outcome, SaveOutcome::Refused);
    EXPECT_EQ(sixDigits.refusal.text, "IL NUMERO DEL DOCUMENTO NON PUO' SUPERARE LE 5 CIFRE");
    EXPECT_EQ(sixDigits.refusal.field, Field::DocumentNumber);
    EXPECT_EQ(SalesLines().size(), 1u);
    // The number moves on to 8 as well, so that the refusal comes from the VAT code and not from a
    // number already used.
    document.rows[0].vatCode = "ID";
    document.documentNumber = "8";
    EXPECT_EQ(RegisterDocument(document).refusal.field, Field::VatCode)
        << "a non-deductible code has no place in a sales invoice";
}

// Saves the same credit note with the deadline parameter off and then on. The loop value also
// serves as the earlier-year flag and as the number of deadlines expected.
TEST_F(SaveTest, ACreditNoteNegatesItsRegisterLinesAndMakesDeadlinesOnlyWhenAsked) {
    for (const int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.creditNoteDeadlines = static_cast<std::int16_t>(parameter);
        });
        DocumentData document = PurchaseInvoice();
        document.kind = DocumentKind::PurchaseCreditNote;
        // Protocols 20 and 21, since the lines of the first round are still in the register during
        // the second.
        document.protocol = QString::number(20 + parameter);
        document.earlierYearCreditNote = parameter == 1;
        document.rows = {Row("Merci c/acquisti", 100, "22", 22)};
        document.total = Currency::FromCents(12200);
        const SaveResult result = RegisterDocument(document);
        ASSERT_EQ(result.outcome, SaveOutcome::Saved);
        for (const auto& [id, line] : PurchaseLines()) {
            // Skips the lines left by the earlier round, whose earlier-year flag differs.
            if (line.registrationNumber != result.registrationNumber) continue;
            EXPECT_DOUBLE_EQ(line.taxableAmount, -100);
            EXPECT_DOUBLE_EQ(line.vatAmount, -22);
            EXPECT_DOUBLE_EQ(line.earlierYearCreditNote, parameter);
        }
        for (const auto& [id, line] : DocumentLines()) {
            if (line.registrationNumber == result.registrationNumber) {
                // Only the register lines change sign; the document lines keep the amounts as
                // entered.
                EXPECT_DOUBLE_EQ(platform::ParseAmount(line.taxableText), 100);
            }
        }
        const auto deadlines = SupplierDeadlines();
        ASSERT_EQ(deadlines.size(), static_cast<std::size_t>(parameter));
        if (parameter == 1) {
            // A single deadline for the whole note, negative like its register lines: 100 plus 22
            // gives -122.
            EXPECT_DOUBLE_EQ(deadlines.begin()->second.amount, -122);
            EXPECT_EQ(deadlines.begin()->second.kind, "rd");
        }
        EXPECT_EQ(CounterValue("prot1"), 20 + parameter);
    }
    DocumentData empty = PurchaseInvoice();
    empty.kind = DocumentKind::PurchaseCreditNote;
    empty.protocol = "30";
    // The rows keep their amounts, yet the missing total is refused by its own text, not reported
    // as an imbalance.
    empty.total = {};
    EXPECT_EQ(RegisterDocument(empty).refusal.text, "NON E' STATO INSERITO L'IMPORTO DELLA FATTURA");
    // The total is still missing, but the answer is now about the protocol used in the first
    // round, so that check comes before the one on the total.
    empty.protocol = "20";
    EXPECT_EQ(RegisterDocument(empty).refusal.text, "Protocollo già registrato");
}

// The supplier's payment term is not among the registered ones. That is no ground for refusal: the
// register lines are written, no deadline is made, and the caller finds the reason in the result.
TEST_F(SaveTest, AMissingPaymentTermIsToldAndTheDocumentSavedWithoutDeadlines) {
    AddEntry("00104", "GIALLI SAS", "f", "Termine cancellato");
    DocumentData document = PurchaseInvoice();
    document.party = "GIALLI SAS";
    const SaveResult result = RegisterDocument(document);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.deadlineMessage,
              "La condizione di pagamento Termine cancellato non risulta più registrata");
    EXPECT_EQ(PurchaseLines().size(), 2u);
    EXPECT_TRUE(SupplierDeadlines().empty());
}

// The entry is saved; "des.dat", the last description, is refused as a link and never
// written through it.
TEST_F(SaveTest, ANonDeductibleEntryWritesNoDescriptionThroughALinkedDesDat) {
    // Run once for each planted link. The entry must succeed although its description cannot be
    // kept.
    const auto registerEntry = [&](const MessageRecorder& m) {
        const EntryResult result = RegisterNonDeductibleVatEntry(
            {Date("15/03"), "12", Currency::FromCents(221), "Iva indetraibile", "Spese varie"});
        EXPECT_EQ(result.outcome, SaveOutcome::Saved);
        return Told(m);
    };
    // The two links differ in their target. Writing through the first would overwrite an existing
    // file; writing through the dangling one would create a new file.
    const PlantedLink rows[] = {
        {core::gDataDir + "des.dat", Planted::LinkToFile, registerEntry},
        {core::gDataDir + "des.dat", Planted::Dangling, registerEntry},
    };
    for (const PlantedLink& row : rows) ExpectLinkTargetKept(row);
    // One register line for each of the two entries, so neither link stopped the registration.
    EXPECT_EQ(PurchaseLines().size(), 2u);
}

// The last description is read only from a regular file: a link or a pipe planted at
// "des.dat" gives none, at once, and is never read through.
TEST_F(SaveTest, TheLastDescriptionIsReadOnlyFromARegularDesDat) {
    // True only when every byte was accepted, so a short write fails the test's setup instead of
    // its result.
    const auto WriteFile = [](const QString& file, const QByteArray& bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    const QString path = core::gDataDir + "des.dat";
    const QByteArray name = QFile::encodeName(path);
    QTemporaryDir outside;
    const QString target = outside.filePath("fuori.txt");
    // The target holds a valid description: an empty answer below means that the link was not
    // followed, not that there was nothing to read.
    ASSERT_TRUE(WriteFile(target, "Fuori\r\n"));
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), name.constData()), 0);
    EXPECT_EQ(ReadDefaultEntryDescription(), "");
    // Removes the link itself and frees the name for the pipe.
    ASSERT_TRUE(QFile::remove(path));
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test here.
    ASSERT_EQ(mkfifo(name.constData(), 0600), 0);
    EXPECT_EQ(ReadDefaultEntryDescription(), "");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(WriteFile(path, "Costo iva\r\nresto"));
    // A regular file gives its first line alone, without the line ending or the text after it.
    EXPECT_EQ(ReadDefaultEntryDescription(), "Costo iva");
}

}  // namespace
}  // namespace documents
