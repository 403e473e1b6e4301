/*
 * Prepares the archives that the receipts and payments tests work on and gives them ways to fill
 * and compare them. SetUp opens a session on a new data directory, then installs the message
 * recorder and beep handler, and only then adds the chart entries, which need the open session.
 * Tests put records directly with Put, run an operation, and compare snapshots taken before and
 * after. TearDown undoes the process-wide settings before it releases the directory.
 */
#include "receipts_fixture.h"

#include <chrono>

#include "core/parameters.h"
#include "core/record_lock_wait.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_files.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/windows/window_runtime.h"
#include "isam/isam.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/session_records.h"
#include "support/fixtures/write_faults.h"

// Opens and closes a handle for each record, so none stays open while the tested code runs. A
// failed ASSERT leaves only this function: the test is marked failed but carries on.
template <class R>
void ReceiptsTest::Put(const QString& suffix, const QString& id, const R& record) {
    OwnHandle handle(core::YearArchiveName(suffix));
    ASSERT_EQ(handle.status(), 0);
    ASSERT_EQ(core::store::Store(id, record, handle), 0);
    handle.Close(0);
}

// Put is defined in this source file, so other test files can link only against the types
// instantiated here. A test that puts a new record type needs it added to this list.
#define VEMLA_RECORD_TYPES(X)                                                                    \
    X(core::PurchaseVatRowRecord) X(core::SalesVatRowRecord) X(core::ReceiptsVatRowRecord)       \
    X(core::DocumentLineRecord) X(core::CustomerDeadlineRecord) X(core::SupplierDeadlineRecord) \
    X(core::BankCashMovementRecord) X(core::BankAccountRecord) X(core::CounterRecord)
#define VEMLA_INSTANTIATE(R) \
    template void ReceiptsTest::Put<R>(const QString&, const QString&, const R&);
VEMLA_RECORD_TYPES(VEMLA_INSTANTIATE)

void ReceiptsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 0; });
    // A lock that stays held is given up after 50 ms instead of holding the test up; TearDown sets
    // 10 seconds again.
    core::SetLockWaitLimit(std::chrono::milliseconds(50));
    core::store::CreateBankCashArchives();
    AddChartEntry("00051", "Cassa", "cc");
    AddChartEntry("00052", "Ricavi vendite", "cc");
    AddChartEntry("00053", "Rossi Mario", "c");
    AddChartEntry("00054", "Bianchi srl", "f");
}

// The beep handler captures this fixture, so it has to be removed before the object goes away.
void ReceiptsTest::TearDown() {
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

QString ReceiptsTest::Date(int month, int day) const {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(core::gYear);
}

// Year first and zero-padded, so keys sort by date as plain text: month 3, day 5 gives the year
// followed by "0305".
QString ReceiptsTest::Key(int month, int day) const {
    return core::gYear + QStringLiteral("%1%2")
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
}

void ReceiptsTest::AddChartEntry(const QString& id, const QString& description,
                                 const QString& type) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = type;
    ASSERT_EQ(core::store::Add(id, entry), 0);
}

// Counters are part of the comparison, so a number taken by a failed save shows up as a
// difference.
std::map<QString, QString> ReceiptsTest::Snapshot() {
    return YearSnapshot({"ia", "iv", "ic", "tt", "sd", "sf", "cx", "cc"}, {"iv", "dati", "mcc"});
}

void ReceiptsTest::ExpectWholeOrAbsent(int writes, const std::function<bool()>& save) {
    FailEachWriteKeeping(
        writes, save, [this] { return Snapshot(); }, *messages, isam::kDiskError);
}
