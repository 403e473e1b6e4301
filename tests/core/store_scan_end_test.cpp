// A row scan kept to another index's range (AlsoInRange) stops at its own range's end: the
// records after it that the other range leaves out are never passed over, however many.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <tuple>
#include <vector>

#include "core/store/row_scan.h"
#include "core/store/whole_archives.h"
#include "isam/statement_steps.h"
#include "support/fixtures/own_handle.h"

namespace {

namespace store = core::store;

// Tie lists the fields in the order of the layout the test gives CreateByName, "x6$,x8$,#": two
// texts and a double. The index numbers 1 and 2 below follow the same order, so moving a field
// here means changing the layout and both constants.
struct Line {
    QString account;  // 1, indexed
    QString date;     // 2, indexed
    double amount = 0;

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.account, r.date, r.amount);
    }
};

constexpr int kAccountIndex = 1;
constexpr int kDateIndex = 2;
constexpr int kLater = 1000;  // lines of other accounts after January

TEST(RowScanEnd, AScanKeptToAnotherRangeStopsAtItsOwnRangesEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("lines"));
    ASSERT_EQ(store::detail::CreateByName(name, 6, "x6$,x8$,#"), isam::kOk);
    const OwnHandle archive(name);
    ASSERT_TRUE(archive.opened());
    {
        isam::Batch batch(archive.handle());
        int n = 0;
        // Returns nothing because ASSERT_EQ needs a void function. A failed add therefore leaves
        // just this lambda, and the test goes on to the next add.
        const auto add = [&](const char* account, const QString& date, double amount) {
            ASSERT_EQ(store::Add(QStringLiteral("r%1").arg(++n),
                                 Line{QString::fromLatin1(account), date, amount}, archive),
                      isam::kOk);
        };
        add("a1", QStringLiteral("20240103"), 1);
        // Inside January but outside account a1: its 100 would turn up in the amounts if the date
        // scan did not test the account.
        add("a0", QStringLiteral("20240104"), 100);
        add("a1", QStringLiteral("20240131"), 2);
        // The months run from 02 to 12 and start over: i = 0 gives 20240215, i = 10 gives
        // 20241215, i = 11 gives 20240215 again. Accounts b2 and c3 also sort after a1, so these
        // lines lie past the end of both scans' ranges.
        for (int i = 0; i < kLater; ++i)
            add(i % 2 == 0 ? "b2" : "c3",
                QStringLiteral("2024%1").arg(2 + i % 11, 2, 10, QLatin1Char('0')) + "15", 100);
        ASSERT_EQ(batch.Commit(), isam::kOk);
    }
    struct Case {
        const char* what;
        int index;
        store::KeyRange range;
        store::AlsoInRange also;
    };
    // Both cases must answer the same two lines, reached through different indexes. "202401" as
    // the last key takes in 20240131, since a last key is compared with the head of each key, and
    // "A1" finds a1 because letter case is folded.
    const std::vector<Case> cases = {
        {"a month by date, the account tested",
         kDateIndex,
         {QStringLiteral("202401"), QStringLiteral("202401")},
         {kAccountIndex, store::KeyRange::Prefix(QStringLiteral("A1"))}},
        {"an account, the month tested",
         kAccountIndex,
         store::KeyRange::Prefix(QStringLiteral("a1")),
         {kDateIndex, {QStringLiteral("202401"), QStringLiteral("202401")}}},
    };
    const auto fields = store::FieldsOf(&Line::amount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> amounts;
        // Carries the value from the row callback to the visit that follows it, which takes no
        // argument.
        double amount = 0;
        // Read after the adds and subtracted below, so that just the scan's own steps are counted.
        const std::uint64_t before = isam::testing::StatementSteps(archive.handle());
        const int status = store::ForEachRowInRange<Line>(
            c.index, c.range, c.also, fields,
            [&](const store::RecordRow<Line>& row) { amount = row.Double(&Line::amount); },
            [&] { amounts.push_back(amount); }, archive.handle());
        const std::uint64_t steps = isam::testing::StatementSteps(archive.handle()) - before;
        EXPECT_EQ(status, isam::kOk);
        EXPECT_EQ(amounts, (std::vector<double>{1, 2}));
        // A pass over the later lines alone takes more steps than there are of them.
        EXPECT_LT(steps, std::uint64_t{kLater / 4});
    }
}

}  // namespace
