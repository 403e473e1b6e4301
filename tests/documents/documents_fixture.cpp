/*
 * Prepares a small company year for the document tests and gives them the means to fill it and
 * read it back. SetUp opens a session on its own data directory, then stores a payment term, a few
 * chart entries and known counters; TearDown undoes the global settings and drops the directory.
 * The builders make documents out of those same names and numbers, so a built document is one the
 * prepared data can accept. The readers return the year's archives as maps, and
 * ExpectNothingWritten compares archives and counters with the state SetUp left.
 */
#include "documents_fixture.h"

#include "core/counters.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/windows/window_runtime.h"
#include "platform/amounts.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/payment_term.h"
#include "support/fixtures/session_records.h"

namespace documents {

// The order matters: the session must be open before parameters, entries and counters can be
// written to it. Tests that need another setting change it after this has run.
void DocumentsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    // The handler keeps a pointer to this fixture, so TearDown has to remove it before the object
    // is destroyed.
    core::runtime::SetBeepHandler([this] { ++beeps; });
    ChangeSessionParameters([&](core::ParametersRecord& p) {
        // With completion off, a text typed by a test stands as typed; the test of the completion
        // turns it back on.
        p.autoComplete = 0;
        p.imageCaptureMode = 0;
    });
    // A short wait lets a test that meets a held lock end quickly. The limit is global, so
    // TearDown sets it to 10000 ms again.
    core::SetLockWaitLimit(std::chrono::milliseconds(50));

    const core::PaymentTermRecord term = StandardPaymentTerm();
    core::store::OpenArchives paymentTermsOpen({core::store::Archive::PaymentTerms});
    ASSERT_EQ(core::store::Add(QStringLiteral("0999"), term), 0);
    paymentTermsOpen.Close();
    // The type tells suppliers "f", customers "c" and accounts "cc" apart. BIANCHI SPA and ROSSI
    // SRL carry the payment term stored above, while VERDI SNC is left without one.
    AddEntry("00101", "BIANCHI SPA", "f", term.description);
    AddEntry("00102", "ROSSI SRL", "c", term.description);
    AddEntry("00103", "VERDI SNC", "f");
    AddEntry("00201", "Merci c/acquisti", "cc");
    AddEntry("00202", "Spese varie", "cc");
    AddEntry("00203", "Ricavi vendite", "cc");
    // Each counter holds the last number used, so "prot1" at 11 makes 12 the next protocol.
    // ExpectNothingWritten repeats these values, and the window tests expect numbers that follow
    // from them: change them together.
    SetCounter("iv", 152);
    SetCounter("dati", 40);
    SetCounter("prot1", 11);
    SetCounter("scafornrd", 17);
    SetCounter("scaclird", 5);
}

void DocumentsTest::TearDown() {
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    core::runtime::SetBeepHandler({});
    // The recorder goes first and the data directory last, the reverse of the order in which they
    // were made.
    messages.reset();
    data.reset();
}

// A failed ASSERT returns from this helper alone, not from the test that called it: the failure is
// recorded and the caller goes on without the entry.
void DocumentsTest::AddEntry(const QString& id, const QString& description, const QString& type,
                             const QString& paymentTerm) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = type;
    entry.paymentTerm = paymentTerm;
    ASSERT_EQ(core::store::Add(id, entry), 0);
}

// Like the readers below, this takes the archive's name from the session's year, so it needs an
// open session. Each call reads the records again and returns its own map, ordered by id; a map
// kept from before a save does not show what the save wrote.
std::map<QString, core::PurchaseVatRowRecord> DocumentsTest::PurchaseLines() {
    return ArchiveRecords<core::PurchaseVatRowRecord>(core::YearArchiveName("ia"));
}
std::map<QString, core::SalesVatRowRecord> DocumentsTest::SalesLines() {
    return ArchiveRecords<core::SalesVatRowRecord>(core::YearArchiveName("iv"));
}
std::map<QString, core::DocumentLineRecord> DocumentsTest::DocumentLines() {
    return ArchiveRecords<core::DocumentLineRecord>(core::YearArchiveName("tt"));
}
std::map<QString, core::SupplierDeadlineRecord> DocumentsTest::SupplierDeadlines() {
    return ArchiveRecords<core::SupplierDeadlineRecord>(core::YearArchiveName("sf"));
}
std::map<QString, core::CustomerDeadlineRecord> DocumentsTest::CustomerDeadlines() {
    return ArchiveRecords<core::CustomerDeadlineRecord>(core::YearArchiveName("sd"));
}

// "15/03" becomes the full date in the fixture's year, so no test depends on a fixed one.
QString DocumentsTest::Date(const QString& dayMonth) const { return dayMonth + "/" + data->year(); }

// Fills each amount twice, as a value and as the text a field would show, from the same number so
// that the two agree. The VAT is taken as given and not computed from the code, which lets a test
// build a row whose VAT does not match.
DocumentRow DocumentsTest::Row(const QString& account, double taxable, const QString& code,
                               double vat) {
    DocumentRow row;
    row.accountText = account;
    row.taxable = platform::Currency::FromDouble(taxable);
    row.taxableText = platform::FormatAmountOrEmpty(taxable);
    row.vatCode = code;
    row.vat = platform::Currency::FromDouble(vat);
    row.vatText = platform::FormatAmountOrEmpty(vat);
    return row;
}

// The same invoice that TypeInvoice types into the window. The total is given in cents and must
// follow the rows: 100 + 22 + 10,05 + 1,01 = 133,06, hence 13306. Whoever changes a row has to
// change it too.
DocumentData DocumentsTest::PurchaseInvoice() const {
    DocumentData document;
    document.kind = DocumentKind::PurchaseInvoice;
    document.registrationDate = Date("15/03");
    document.protocol = QStringLiteral("12");
    document.documentNumber = QStringLiteral("FT 881");
    document.documentDate = Date("10/03");
    document.party = QStringLiteral("BIANCHI SPA");
    document.total = platform::Currency::FromCents(13306);
    document.rows = {Row("Merci c/acquisti", 100, "22", 22), Row("Spese varie", 10.05, "10", 1.01)};
    return document;
}

// Starts from the purchase invoice and changes what the kind requires, so a purchase credit note
// keeps the supplier, the protocol and both rows.
DocumentData DocumentsTest::DocumentOf(DocumentKind kind) const {
    const DocumentMember& member = Member(kind);
    DocumentData document = PurchaseInvoice();
    document.kind = kind;
    // The sales register takes a customer, a plain number and no protocol. The single row makes
    // the total 100 + 22 = 122,00.
    if (member.registerKind == VatRegister::Sales) {
        document.protocol.clear();
        document.documentNumber = QStringLiteral("7");
        document.party = QStringLiteral("ROSSI SRL");
        document.rows = {Row("Ricavi vendite", 100, "22", 22)};
        document.total = platform::Currency::FromCents(12200);
    }
    // Kinds without an account column get the same rows with the account blank, so their totals do
    // not change.
    if (!member.accountColumn)
        for (DocumentRow& row : document.rows) row.accountText.clear();
    return document;
}

// For use after a refused or failed save. It looks at the counters as well as the archives,
// because a number taken for a document that was not saved would leave a gap. The checks do not
// stop at the first failure, so one run shows everything that was written.
void DocumentsTest::ExpectNothingWritten() {
    EXPECT_TRUE(PurchaseLines().empty());
    EXPECT_TRUE(SalesLines().empty());
    EXPECT_TRUE(DocumentLines().empty());
    EXPECT_TRUE(SupplierDeadlines().empty());
    EXPECT_TRUE(CustomerDeadlines().empty());
    EXPECT_EQ(CounterValue("iv"), 152);
    EXPECT_EQ(CounterValue("dati"), 40);
    EXPECT_EQ(CounterValue("prot1"), 11);
    EXPECT_EQ(CounterValue("scafornrd"), 17);
    EXPECT_EQ(CounterValue("scaclird"), 5);
}

}  // namespace documents
