#include "receipts_fixture.h"

#include <chrono>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/parameters.h"
#include "core/record_lock_wait.h"
#include "core/runtime.h"
#include "core/session.h"
#include "isam/fault_hook.h"

namespace {

template <class R>
QString RecordText(const R& record) {
    QStringList fields;
    for (const isam::Value& value : core::records::Encode(record)) {
        if (const auto* text = std::get_if<std::string>(&value))
            fields << QString::fromStdString(*text);
        else if (const auto* number = std::get_if<double>(&value))
            fields << QString::number(*number, 'f', 6);
    }
    return fields.join('|');
}

template <class R>
void SnapshotArchive(ReceiptsTest& test, const QString& suffix, std::map<QString, QString>& out,
                     std::map<QString, R> records) {
    (void)test;
    for (const auto& [id, record] : records) out[suffix + ":" + id] = RecordText(record);
}

}  // namespace

template <class R>
std::map<QString, R> ReceiptsTest::Records(const QString& suffix) {
    std::map<QString, R> records;
    std::int32_t handle = 0;
    EXPECT_EQ(core::OpenArchive(core::YearArchiveName(suffix), handle), 0) << suffix.toStdString();
    R record;
    QString id;
    core::PositionBeforeFirst(handle, 0);
    while (core::ReadRecord(handle, 0, core::kReadNext, QString(), record, &id) == 0)
        records[id] = record;
    core::CloseArchive(handle);
    return records;
}

template <class R>
void ReceiptsTest::Put(const QString& suffix, const QString& id, const R& record) {
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::YearArchiveName(suffix), handle), 0);
    ASSERT_EQ(core::WriteRecord(handle, id, record, core::kWriteStore), 0);
    core::CloseArchive(handle);
}

#define VEMLA_RECORD_TYPES(X)                                                                    \
    X(core::PurchaseVatRowRecord) X(core::SalesVatRowRecord) X(core::ReceiptsVatRowRecord)       \
    X(core::DocumentLineRecord) X(core::CustomerDeadlineRecord) X(core::SupplierDeadlineRecord) \
    X(core::BankCashMovementRecord) X(core::BankAccountRecord) X(core::CounterRecord)
#define VEMLA_INSTANTIATE(R)                                                  \
    template std::map<QString, R> ReceiptsTest::Records<R>(const QString&); \
    template void ReceiptsTest::Put<R>(const QString&, const QString&, const R&);
VEMLA_RECORD_TYPES(VEMLA_INSTANTIATE)

void ReceiptsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    core::gParametersReadBuffer.autoComplete = 0;
    core::SetLockWaitLimit(std::chrono::milliseconds(50));
    core::CreateBankCashArchives();
    AddChartEntry("00051", "Cassa", "cc");
    AddChartEntry("00052", "Ricavi vendite", "cc");
    AddChartEntry("00053", "Rossi Mario", "c");
    AddChartEntry("00054", "Bianchi srl", "f");
}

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
    ASSERT_EQ(core::WriteRecord(core::gChartFile, id, entry, core::kWriteAdd), 0);
}

void ReceiptsTest::SetCounter(const QString& key, int value) {
    core::CounterRecord counter;
    counter.counterValue = value;
    ASSERT_EQ(core::WriteRecord(core::gCounterFile, key, counter, core::kWriteStore), 0);
}

int ReceiptsTest::CounterValue(const QString& key) {
    core::CounterRecord counter;
    EXPECT_EQ(core::ReadRecord(core::gCounterFile, 0, core::kReadFind, key, counter), 0);
    return counter.counterValue;
}

std::map<QString, QString> ReceiptsTest::Snapshot() {
    std::map<QString, QString> out;
    SnapshotArchive(*this, "ia", out, Records<core::PurchaseVatRowRecord>("ia"));
    SnapshotArchive(*this, "iv", out, Records<core::SalesVatRowRecord>("iv"));
    SnapshotArchive(*this, "ic", out, Records<core::ReceiptsVatRowRecord>("ic"));
    SnapshotArchive(*this, "tt", out, Records<core::DocumentLineRecord>("tt"));
    SnapshotArchive(*this, "sd", out, Records<core::CustomerDeadlineRecord>("sd"));
    SnapshotArchive(*this, "sf", out, Records<core::SupplierDeadlineRecord>("sf"));
    SnapshotArchive(*this, "cx", out, Records<core::BankCashMovementRecord>("cx"));
    SnapshotArchive(*this, "cc", out, Records<core::BankAccountRecord>("cc"));
    for (const char* key : {"iv", "dati", "mcc"})
        out[QStringLiteral("pr:") + key] = QString::number(CounterValue(key));
    return out;
}

int ReceiptsTest::FailEachWrite(const std::function<bool()>& save) {
    int steps = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        const auto before = Snapshot();
        bool succeeded = false;
        {
            isam::testing::WriteFault fault(n, isam::kDiskError);
            succeeded = save();
            if (!fault.hit()) break;
        }
        ++steps;
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(messages->shown.empty()) << "the failure is told";
        messages->shown.clear();
    }
    return steps;
}
