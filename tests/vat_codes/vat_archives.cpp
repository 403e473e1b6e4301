/*
 * Prepares the archives that the VAT tests run on and gives them short calls to fill and read back
 * records. The clock is fixed first, then the data directory is made and a session opened, and
 * SetUp frees every row of the code table. Codes and chart entries are stored without naming a
 * handle, register rows go through one shared RegisterRows object, and counters and balances are
 * reached on a handle opened and closed within each call. Helpers that return nothing may stop at
 * a failed ASSERT, but this ends only the helper, not the calling test.
 */
#include "vat_archives.h"

#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace vat_codes {

// Runs before the data directory is made because clock_ is declared before data_. Swapping the two
// members would let the directory take its year from the real date.
VatArchives::MarchClock::MarchClock() {
    core::runtime::SetClock([] { return QDateTime(QDate(2026, 3, 15), QTime(10, 0)); });
}

// Members are destroyed in reverse order, so the fixed clock stays in place until the data
// directory is gone.
VatArchives::MarchClock::~MarchClock() { core::runtime::SetClock({}); }

void VatArchives::SetUp() {
    data_.OpenSession(QStringLiteral("AB"));
    // The helpers below write 2026 into their dates and keys, so a session on another year would
    // make their rows meaningless.
    ASSERT_EQ(core::gYear, QStringLiteral("2026"));
    // Every row free, so that each test sets only the codes it needs.
    {
        // The rows are written as one batch on the code table's handle, and the batch must be
        // committed before a test reads or sets a code.
        isam::Batch batch(core::store::Handle(core::store::Archive::VatCodes));
        for (int row = 0; row < core::kVatCodeRows; ++row) SetCode(row, {}, 0);
        ASSERT_EQ(batch.Commit(), 0);
    }
}

// Stores the whole record, so whatever the row held before is replaced, and arguments left out
// reset their fields. An empty code marks the row as free.
void VatArchives::SetCode(int row, const QString& code, double rate, int nonDeductiblePercent,
                          const QString& description) {
    core::VatCodeRecord record;
    record.code = code;
    record.rate = rate;
    record.nonDeductiblePercent = static_cast<std::int16_t>(nonDeductiblePercent);
    record.description = description;
    ASSERT_EQ(core::store::Store(core::VatCodeRowId(row), record), 0);
}

// A failed read is recorded as a test failure and a default record is returned; ASSERT cannot be
// used in a function that returns a value.
core::VatCodeRecord VatArchives::StoredCode(int row) {
    core::VatCodeRecord record;
    EXPECT_EQ(ReadById(core::VatCodeRowId(row), record), 0);
    return record;
}

// Month is two digits: "03" gives the date 10/03/2026 and the register key 20260310.
void VatArchives::AddPurchase(const QString& month, const QString& vatCode, double vat) {
    core::PurchaseVatRowRecord row;
    row.registrationMonth = month;
    row.registrationDate = "10/" + month + "/2026";
    row.registerKey = "2026" + month + "10";
    row.vatCode = vatCode;
    row.vatAmount = vat;
    // Taxable is always five times the VAT, whatever the code's rate: VAT of 20 gives 100.
    row.taxableAmount = vat * 5;
    EXPECT_EQ(rows_.Add(row), 0);
}

// Always uses code "22" and leaves the taxable amount at its default, so it suits tests that look
// at the VAT alone.
void VatArchives::AddSale(const QString& month, double vat) {
    core::SalesVatRowRecord row;
    row.registrationMonth = month;
    row.registrationDate = "10/" + month + "/2026";
    row.registerKey = "2026" + month + "10";
    row.vatCode = QStringLiteral("22");
    row.vatAmount = vat;
    EXPECT_EQ(rows_.Add(row), 0);
}

void VatArchives::AddReceipt(const QString& dateKey, const QString& rateText, double taxable,
                             double vat, double outside) {
    core::ReceiptsVatRowRecord row;
    // The month is cut from the key: "20260302" gives "03".
    row.month = dateKey.mid(4, 2);
    row.dateKey = dateKey;
    row.vatRate = rateText;
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    row.outsideVatAmount = outside;
    EXPECT_EQ(rows_.Add(row), 0);
}

void VatArchives::AddRow(const core::SalesVatRowRecord& row) { EXPECT_EQ(rows_.Add(row), 0); }
void VatArchives::AddRow(const core::PurchaseVatRowRecord& row) { EXPECT_EQ(rows_.Add(row), 0); }
void VatArchives::AddRow(const core::ReceiptsVatRowRecord& row) { EXPECT_EQ(rows_.Add(row), 0); }

void VatArchives::ClearRegisters() {
    // Each register is deleted and then created again with its own record type. A deletion that
    // fails ends the helper before any archive is created.
    for (const char* suffix : {"iv", "ia", "ic"}) {
        const QString name = core::YearArchiveName(QString::fromLatin1(suffix));
        ASSERT_EQ(core::store::KillByName(name), 0);
    }
    ASSERT_EQ(core::store::CreateByName<core::SalesVatRowRecord>(core::YearArchiveName("iv")), 0);
    ASSERT_EQ(core::store::CreateByName<core::PurchaseVatRowRecord>(core::YearArchiveName("ia")),
              0);
    ASSERT_EQ(core::store::CreateByName<core::ReceiptsVatRowRecord>(core::YearArchiveName("ic")),
              0);
}

void VatArchives::AddParty(const QString& id, const QString& name) {
    core::ChartEntryRecord entry;
    entry.description = name;
    ASSERT_EQ(core::store::Store(id, entry), 0);
}

// The counter is returned as a copy, so the handle can be closed before the caller looks at it.
core::CounterRecord VatArchives::StoredCounter(const QString& key) {
    core::CounterRecord counter;
    OwnHandle handle(core::YearArchiveName(QStringLiteral("pr")));
    EXPECT_EQ(handle.status(), 0);
    EXPECT_EQ(ReadById(key, counter, handle), 0);
    handle.Close(0);
    return counter;
}

void VatArchives::StoreBalances(const core::VatBalancesRecord& balances) {
    OwnHandle handle(core::YearArchiveName(QStringLiteral("si")));
    ASSERT_EQ(handle.status(), 0);
    EXPECT_EQ(core::store::Store(QStringLiteral("1"), balances, handle), 0);
    handle.Close(0);
}

core::VatBalancesRecord VatArchives::StoredBalances() {
    core::VatBalancesRecord balances;
    OwnHandle handle(core::YearArchiveName(QStringLiteral("si")));
    EXPECT_EQ(handle.status(), 0);
    EXPECT_EQ(ReadById(QStringLiteral("1"), balances, handle), 0);
    handle.Close(0);
    return balances;
}

// Here a missing record is an answer, not a failure, so the status is not checked with EXPECT. Any
// status other than 0 gives false.
bool VatArchives::BalancesRecordExists() {
    core::VatBalancesRecord balances;
    OwnHandle handle(core::YearArchiveName(QStringLiteral("si")));
    const bool found = ReadById(QStringLiteral("1"), balances, handle) == 0;
    handle.Close(0);
    return found;
}

void VatArchives::RemoveBalancesRecord() {
    OwnHandle handle(core::YearArchiveName(QStringLiteral("si")));
    ASSERT_EQ(handle.status(), 0);
    EXPECT_EQ(core::store::Remove<core::VatBalancesRecord>(QStringLiteral("1"), handle), 0);
    handle.Close(0);
}

core::VatBalancesRecord VatArchives::DistinctBalances() {
    core::VatBalancesRecord balances;
    // Gives 10.25, 20.5 and so on up to 123, all different, so a value written to the wrong field
    // shows up. Multiples of a quarter are exact in a double, which lets tests compare with
    // EXPECT_EQ.
    for (int field = 1; field <= 12; ++field) balances.carriedBalances[field] = field * 10.25;
    balances.previousYearBalance = 99.5;
    return balances;
}

}  // namespace vat_codes
