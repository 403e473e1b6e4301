/*
 * Writes bank accounts, movements and deadlines straight into the year's archives and reads them
 * back, without going through the bank_cash operations under test. The helpers that add or fetch a
 * record open their archive on a handle of their own through WithArchive and close it before
 * returning, so they leave no handle open while the tested code runs. Archive names are built from
 * the open session, which is why SetUp must have run first. A failed open or write is reported as
 * a failure of the running test.
 */
#include "bank_fixture.h"

#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "core/session.h"
#include "core/store/archive_files.h"
#include "core/store/finds.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace {

// Runs `body` with the archive `suffix` open on a handle of the test's own.
template <class Body>
void WithArchive(const QString& suffix, Body body) {
    OwnHandle handle(core::YearArchiveName(suffix));
    // ASSERT leaves only this function: the body is skipped and the test goes on with its failure
    // recorded. An ASSERT inside a body likewise leaves just the lambda, so the handle is still
    // closed.
    ASSERT_EQ(handle.status(), 0) << suffix.toStdString();
    body(handle);
    handle.Close(0);
}

// A failed read is reported with archive and id, but the record is returned all the same, so a
// caller may go on to compare fields that were never read.
template <class R>
R ReadOne(const QString& suffix, const QString& id) {
    R record;
    WithArchive(suffix, [&](std::int32_t handle) {
        EXPECT_EQ(ReadById(id, record, handle), 0)
            << suffix.toStdString() << " " << id.toStdString();
    });
    return record;
}

}  // namespace

// The session has to be open before the archives are created, because their names depend on it.
void BankTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    core::store::CreateBankCashArchives();
}

void BankTest::TearDown() {
    // The handler captures this fixture, so it is removed before the object goes away.
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

// Takes month before day but writes day first, both padded to two digits: Date(3, 5) gives
// "05/03/" and the year.
QString BankTest::Date(int month, int day) const {
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(core::gYear);
}

// Year, month and day at fixed widths make text order the same as date order, which the lists and
// date ranges count on.
QString BankTest::Key(int month, int day) const {
    return core::gYear + QStringLiteral("%1%2")
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(day, 2, 10, QLatin1Char('0'));
}

// Uses Store where the other helpers use Add, since tests also put "99999", a record that is
// already there after SetUp. The balance fields are written as given, whatever movements exist.
void BankTest::AddAccount(const QString& id, const QString& description, double movementsTotal,
                          double openingBalance) {
    core::BankAccountRecord account;
    account.description = description;
    account.movementsTotal = movementsTotal;
    account.openingBalance = openingBalance;
    WithArchive(
        "cc", [&](std::int32_t handle) { ASSERT_EQ(core::store::Store(id, account, handle), 0); });
}

// Leaves the account's movementsTotal alone; a test that needs both must set both.
void BankTest::AddMovement(const QString& id, const QString& accountId, const QString& dateKey,
                           const QString& description, double debit, double credit,
                           double paymentFlag) {
    core::BankCashMovementRecord movement;
    movement.accountId = accountId;
    movement.dateKey = dateKey;
    // Must stay the join of the two fields above, as an account's list is read by this key. An
    // empty date leaves the bare account id.
    movement.accountDateKey = accountId + dateKey;
    movement.description = description;
    movement.debit = debit;
    movement.credit = credit;
    movement.paymentFlag = paymentFlag;
    WithArchive("cx",
                [&](std::int32_t handle) { ASSERT_EQ(core::store::Add(id, movement, handle), 0); });
}

void BankTest::AddCustomerDeadline(const QString& id, const QString& movementId,
                                   const QString& paymentDate) {
    core::CustomerDeadlineRecord deadline;
    deadline.documentNumber = "7";
    deadline.partyCode = "00060";
    deadline.amount = 100;
    deadline.dueDate = Key(2, 28);
    deadline.paymentDate = paymentDate;
    // Party code and due date joined, here "00060" followed by the key of 28 February.
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    deadline.kind = "rd";
    deadline.paymentMovementId = movementId;
    WithArchive("sd",
                [&](std::int32_t handle) { ASSERT_EQ(core::store::Add(id, deadline, handle), 0); });
}

// Number, party, amount and due date differ from the customer's deadline, so records of the two
// archives cannot be mistaken for each other.
void BankTest::AddSupplierDeadline(const QString& id, const QString& movementId,
                                   const QString& paymentDate) {
    core::SupplierDeadlineRecord deadline;
    deadline.documentNumber = "8";
    deadline.partyCode = "00061";
    deadline.amount = 50;
    deadline.dueDate = Key(3, 31);
    deadline.paymentDate = paymentDate;
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    deadline.kind = "rd";
    deadline.paymentMovementId = movementId;
    WithArchive("sf",
                [&](std::int32_t handle) { ASSERT_EQ(core::store::Add(id, deadline, handle), 0); });
}

core::BankAccountRecord BankTest::Account(const QString& id) {
    return ReadOne<core::BankAccountRecord>("cc", id);
}

// Does not go through ReadOne, which would fail the test when the record is missing. Any status
// other than 0 counts as absent.
bool BankTest::HasAccount(const QString& id) {
    bool found = false;
    WithArchive("cc", [&](std::int32_t handle) {
        core::BankAccountRecord account;
        found = ReadById(id, account, handle) == 0;
    });
    return found;
}

core::BankCashMovementRecord BankTest::Movement(const QString& id) {
    return ReadOne<core::BankCashMovementRecord>("cx", id);
}

bool BankTest::HasMovement(const QString& id) {
    bool found = false;
    WithArchive("cx", [&](std::int32_t handle) {
        core::BankCashMovementRecord movement;
        found = ReadById(id, movement, handle) == 0;
    });
    return found;
}

int BankTest::MovementCount() {
    return static_cast<int>(RawRecords(core::YearArchiveName("cx")).size());
}

core::CustomerDeadlineRecord BankTest::CustomerDeadline(const QString& id) {
    return ReadOne<core::CustomerDeadlineRecord>("sd", id);
}

core::SupplierDeadlineRecord BankTest::SupplierDeadline(const QString& id) {
    return ReadOne<core::SupplierDeadlineRecord>("sf", id);
}

// The counters are named apart from the archives: "conto" is kept in "pr", which is not among the
// four listed.
std::map<QString, QString> BankTest::Snapshot() {
    return YearSnapshot({"cc", "cx", "sd", "sf"}, {"mcc", "conto"});
}
