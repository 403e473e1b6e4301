#include "vat_archives.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/runtime.h"
#include "core/session.h"

namespace vatcodes {

VatArchives::MarchClock::MarchClock() {
    runtime::SetClock([] { return QDateTime(QDate(2026, 3, 15), QTime(10, 0)); });
}

VatArchives::MarchClock::~MarchClock() { runtime::SetClock({}); }

void VatArchives::SetUp() {
    data_.OpenSession(QStringLiteral("AB"));
    ASSERT_EQ(gYear, QStringLiteral("2026"));
    // Every row free, so that each test sets only the codes it needs.
    {
        isam::Batch batch(gVatCodeFile);
        for (int row = 0; row < kVatCodeRows; ++row) SetCode(row, {}, 0);
        ASSERT_EQ(batch.Commit(), 0);
    }
    gIsamStatus = 0;
    gVatCodeReadBuffer = VatCodeRecord{};
}

void VatArchives::SetCode(int row, const QString& code, double rate, int nonDeductiblePercent,
                          const QString& description) {
    VatCodeRecord record;
    record.code = code;
    record.rate = rate;
    record.nonDeductiblePercent = static_cast<std::int16_t>(nonDeductiblePercent);
    record.description = description;
    ASSERT_EQ(WriteRecord(gVatCodeFile, VatCodeRowId(row), record, kWriteStore), 0);
}

VatCodeRecord VatArchives::StoredCode(int row) {
    VatCodeRecord record;
    EXPECT_EQ(ReadRecord(gVatCodeFile, 0, kReadFind, VatCodeRowId(row), record), 0);
    return record;
}

template <class R>
void VatArchives::Add(const QString& suffix, const R& row) {
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(YearArchiveName(suffix), handle), 0);
    // Ids that sort as they were added.
    const QString id = QStringLiteral(" %1").arg(nextRowId_++, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(WriteRecord(handle, id, row, kWriteAdd), 0);
    CloseArchive(handle);
}

void VatArchives::AddPurchase(const QString& month, const QString& vatCode, double vat) {
    PurchaseVatRowRecord row;
    row.registrationMonth = month;
    row.vatCode = vatCode;
    row.vatAmount = vat;
    row.taxableAmount = vat * 5;
    Add(QStringLiteral("ia"), row);
}

void VatArchives::AddSale(const QString& month, double vat) {
    SalesVatRowRecord row;
    row.registrationMonth = month;
    row.vatCode = QStringLiteral("22");
    row.vatAmount = vat;
    Add(QStringLiteral("iv"), row);
}

void VatArchives::AddReceipt(const QString& dateKey, const QString& rateText, double taxable,
                             double vat, double outside) {
    ReceiptsVatRowRecord row;
    row.month = dateKey.mid(4, 2);
    row.dateKey = dateKey;
    row.vatRate = rateText;
    row.taxableAmount = taxable;
    row.vatAmount = vat;
    row.outsideVatAmount = outside;
    Add(QStringLiteral("ic"), row);
}

void VatArchives::StoreBalances(const VatBalancesRecord& balances) {
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(YearArchiveName(QStringLiteral("si")), handle), 0);
    EXPECT_EQ(WriteRecord(handle, QStringLiteral("1"), balances, kWriteStore), 0);
    CloseArchive(handle);
}

VatBalancesRecord VatArchives::StoredBalances() {
    VatBalancesRecord balances;
    std::int32_t handle = 0;
    EXPECT_EQ(OpenArchive(YearArchiveName(QStringLiteral("si")), handle), 0);
    EXPECT_EQ(ReadRecord(handle, 0, kReadFind, QStringLiteral("1"), balances), 0);
    CloseArchive(handle);
    return balances;
}

bool VatArchives::BalancesRecordExists() {
    VatBalancesRecord balances;
    std::int32_t handle = 0;
    OpenArchive(YearArchiveName(QStringLiteral("si")), handle);
    const bool found = ReadRecord(handle, 0, kReadFind, QStringLiteral("1"), balances) == 0;
    CloseArchive(handle);
    return found;
}

void VatArchives::RemoveBalancesRecord() {
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(YearArchiveName(QStringLiteral("si")), handle), 0);
    EXPECT_EQ(DeleteRecord(handle, QStringLiteral("1")), 0);
    CloseArchive(handle);
}

VatBalancesRecord VatArchives::DistinctBalances() {
    VatBalancesRecord balances;
    for (int field = 1; field <= 12; ++field) balances.carriedBalances[field] = field * 10.25;
    balances.previousYearBalance = 99.5;
    return balances;
}

}  // namespace vatcodes
