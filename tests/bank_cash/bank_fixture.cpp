#include "bank_fixture.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/runtime.h"
#include "core/session.h"

namespace {

// Runs `body` with the archive `suffix` open on a handle of the test's own.
template <class Body>
void WithArchive(const QString& suffix, Body body) {
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(YearArchiveName(suffix), handle), 0) << suffix.toStdString();
    body(handle);
    CloseArchive(handle);
}

template <class R>
R ReadOne(const QString& suffix, const QString& id) {
    R record;
    WithArchive(suffix, [&](std::int32_t handle) {
        EXPECT_EQ(ReadRecord(handle, 0, kReadFind, id, record), 0)
            << suffix.toStdString() << " " << id.toStdString();
    });
    return record;
}

template <class R>
QString RecordText(const R& record) {
    QStringList fields;
    for (const isam::Value& value : records::Encode(record)) {
        if (const auto* text = std::get_if<std::string>(&value))
            fields << QString::fromStdString(*text);
        else if (const auto* number = std::get_if<double>(&value))
            fields << QString::number(*number, 'f', 6);
    }
    return fields.join('|');
}

template <class R>
void SnapshotArchive(const QString& suffix, std::map<QString, QString>& out) {
    WithArchive(suffix, [&](std::int32_t handle) {
        R record;
        QString id;
        PositionBeforeFirst(handle, 0);
        while (ReadRecord(handle, 0, kReadNext, QString(), record, &id) == 0)
            out[suffix + ":" + id] = RecordText(record);
    });
}

}  // namespace

void BankTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    runtime::SetBeepHandler([this] { ++beeps; });
    CreateBankCashArchives();
}

void BankTest::TearDown() {
    runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

QString BankTest::Date(int month, int day) const {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(gYear);
}

QString BankTest::Key(int month, int day) const {
    return gYear + QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10,
                                                                                   QLatin1Char('0'));
}

void BankTest::AddAccount(const QString& id, const QString& description, double movementsTotal,
                          double openingBalance) {
    BankAccountRecord account;
    account.description = description;
    account.movementsTotal = movementsTotal;
    account.openingBalance = openingBalance;
    WithArchive("cc", [&](std::int32_t handle) {
        ASSERT_EQ(WriteRecord(handle, id, account, kWriteStore), 0);
    });
}

void BankTest::AddMovement(const QString& id, const QString& accountId, const QString& dateKey,
                           const QString& description, double debit, double credit,
                           double paymentFlag) {
    BankCashMovementRecord movement;
    movement.accountId = accountId;
    movement.dateKey = dateKey;
    movement.accountDateKey = accountId + dateKey;
    movement.description = description;
    movement.debit = debit;
    movement.credit = credit;
    movement.paymentFlag = paymentFlag;
    WithArchive("cx", [&](std::int32_t handle) {
        ASSERT_EQ(WriteRecord(handle, id, movement, kWriteAdd), 0);
    });
}

void BankTest::AddCustomerDeadline(const QString& id, const QString& movementId,
                                   const QString& paymentDate) {
    CustomerDeadlineRecord deadline;
    deadline.documentNumber = "7";
    deadline.partyCode = "00060";
    deadline.amount = 100;
    deadline.dueDate = Key(2, 28);
    deadline.paymentDate = paymentDate;
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    deadline.kind = "rd";
    deadline.paymentMovementId = movementId;
    WithArchive("sd", [&](std::int32_t handle) {
        ASSERT_EQ(WriteRecord(handle, id, deadline, kWriteAdd), 0);
    });
}

void BankTest::AddSupplierDeadline(const QString& id, const QString& movementId,
                                   const QString& paymentDate) {
    SupplierDeadlineRecord deadline;
    deadline.documentNumber = "8";
    deadline.partyCode = "00061";
    deadline.amount = 50;
    deadline.dueDate = Key(3, 31);
    deadline.paymentDate = paymentDate;
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    deadline.kind = "rd";
    deadline.paymentMovementId = movementId;
    WithArchive("sf", [&](std::int32_t handle) {
        ASSERT_EQ(WriteRecord(handle, id, deadline, kWriteAdd), 0);
    });
}

BankAccountRecord BankTest::Account(const QString& id) {
    return ReadOne<BankAccountRecord>("cc", id);
}

bool BankTest::HasAccount(const QString& id) {
    bool found = false;
    WithArchive("cc", [&](std::int32_t handle) {
        BankAccountRecord account;
        found = ReadRecord(handle, 0, kReadFind, id, account) == 0;
    });
    return found;
}

BankCashMovementRecord BankTest::Movement(const QString& id) {
    return ReadOne<BankCashMovementRecord>("cx", id);
}

bool BankTest::HasMovement(const QString& id) {
    bool found = false;
    WithArchive("cx", [&](std::int32_t handle) {
        BankCashMovementRecord movement;
        found = ReadRecord(handle, 0, kReadFind, id, movement) == 0;
    });
    return found;
}

int BankTest::MovementCount() {
    std::map<QString, QString> movements;
    SnapshotArchive<BankCashMovementRecord>("cx", movements);
    return static_cast<int>(movements.size());
}

CustomerDeadlineRecord BankTest::CustomerDeadline(const QString& id) {
    return ReadOne<CustomerDeadlineRecord>("sd", id);
}

SupplierDeadlineRecord BankTest::SupplierDeadline(const QString& id) {
    return ReadOne<SupplierDeadlineRecord>("sf", id);
}

int BankTest::CounterValue(const QString& key) {
    CounterRecord counter;
    EXPECT_EQ(ReadRecord(gCounterFile, 0, kReadFind, key, counter), 0);
    return counter.counterValue;
}

void BankTest::SetCounter(const QString& key, int value) {
    CounterRecord counter;
    counter.counterValue = value;
    ASSERT_EQ(WriteRecord(gCounterFile, key, counter, kWriteStore), 0);
}

std::map<QString, QString> BankTest::Snapshot() {
    std::map<QString, QString> out;
    SnapshotArchive<BankAccountRecord>("cc", out);
    SnapshotArchive<BankCashMovementRecord>("cx", out);
    SnapshotArchive<CustomerDeadlineRecord>("sd", out);
    SnapshotArchive<SupplierDeadlineRecord>("sf", out);
    out["mcc"] = QString::number(CounterValue("mcc"));
    out["conto"] = QString::number(CounterValue("conto"));
    return out;
}
