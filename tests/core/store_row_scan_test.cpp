// A scan that hands each record's row over answers what a scan of the same fields decoded
// into records answers: the same records of a range in the same order, the same stop, and
// the same status for a record that does not fit or does not parse.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/records/codec.h"
#include "core/store/range_scan.h"
#include "core/store/row_scan.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/own_handle.h"

namespace {

namespace store = core::store;

constexpr const char* kLayout = "x6$,#,$,A2&";

struct Line {
    QString name;  // 1, indexed
    double amount = 0;
    QString note;
    std::array<std::int32_t, 2> counts{};

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.note, r.counts);
    }
};

// A text where the layout has the double.
struct TextForAmount {
    QString name;
    QString amount;
    QString note;
    std::array<std::int32_t, 2> counts{};

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.note, r.counts);
    }
};

// One field fewer than the layout.
struct Shorter {
    QString name;
    double amount = 0;
    QString note;

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.note);
    }
};

using Seen = std::vector<std::pair<std::string, double>>;  // name (UTF-8) and amount

class RowScan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        name_ = dir_.filePath(QStringLiteral("rs"));
        ASSERT_EQ(store::detail::CreateByName(name_, 4, kLayout), isam::kOk);
        const OwnHandle archive(name_);
        ASSERT_TRUE(archive.opened());
        const std::vector<Line> lines = {
            {"Caffè", 100.25, "a", {1, 2}}, {"caffe", -7.5, "", {0, 0}}, {"Beta", 0, "b", {3, 4}},
            {"Zeta", 1, "z", {5, 6}},       {"Zeta2", 2, "zz", {7, 8}},
        };
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(store::Add(QStringLiteral("r%1").arg(i), lines[i], archive), isam::kOk);
    }

    // Writes `value` as the stored text of the counts of record r0, behind the library.
    void StoreCounts(const char* value) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((name_ + QStringLiteral(".ISD")).toUtf8().constData(), &db),
                  SQLITE_OK);
        const std::string sql = std::string("UPDATE records SET f4='") + value + "' WHERE id='r0'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The records of a range in name order, reading `fields`, decoded and by row; each visit
    // after the `stopAfter`th stops the scan (0: none does).
    template <class R>
    static std::pair<int, Seen> ByRecord(std::int32_t handle, const store::KeyRange& range,
                                         const store::ReadFields<R>& fields,
                                         std::size_t stopAfter = 0) {
        Seen seen;
        const int status = store::ForEachInRange<R>(
            1, range, fields,
            [&](const R& r) {
                double amount = 0;
                if constexpr (std::is_same_v<decltype(R::amount), double>) amount = r.amount;
                seen.emplace_back(r.name.toStdString(), amount);
                return stopAfter == 0 || seen.size() < stopAfter;
            },
            handle);
        return {status, seen};
    }
    template <class R>
    static std::pair<int, Seen> ByRow(std::int32_t handle, const store::KeyRange& range,
                                      const store::ReadFields<R>& fields,
                                      std::size_t stopAfter = 0) {
        Seen seen;
        std::pair<std::string, double> taken;
        const int status = store::ForEachRowInRange<R>(
            1, range, fields,
            [&](const store::RecordRow<R>& row) {
                double amount = 0;
                if constexpr (std::is_same_v<decltype(R::amount), double>)
                    amount = row.Double(&R::amount);
                taken = {std::string(row.Text(&R::name)), amount};
            },
            [&] {
                seen.push_back(taken);
                return stopAfter == 0 || seen.size() < stopAfter;
            },
            handle);
        return {status, seen};
    }

    QTemporaryDir dir_;
    QString name_;
};

TEST_F(RowScan, AnswersTheRecordsOfARangeAsADecodedScan) {
    const OwnHandle archive(name_);
    const auto fields = store::FieldsOf(&Line::amount);
    const struct {
        const char* what;
        store::KeyRange range;
        std::size_t stopAfter;
        std::size_t expected;
    } cases[] = {
        {"every record", {}, 0, 5},
        {"the keys of a prefix, letter case folded", store::KeyRange::Prefix("ZETA"), 0, 2},
        {"from a key to the end", {"c", ""}, 0, 4},
        {"from the first to a last key", {"", "Caffè"}, 0, 3},
        {"a range without records", {"d", "e"}, 0, 0},
        {"stopped by the visit", {}, 2, 2},
    };
    for (const auto& c : cases) {
        const auto [status, seen] = ByRow(archive, c.range, fields, c.stopAfter);
        EXPECT_EQ(status, isam::kOk) << c.what;
        EXPECT_EQ(seen.size(), c.expected) << c.what;
        EXPECT_EQ(seen, ByRecord(archive, c.range, fields, c.stopAfter).second) << c.what;
    }
}

TEST_F(RowScan, ARecordThatDoesNotFitOrDoesNotParseAnswersAsADecodedScan) {
    const struct {
        const char* what;
        const char* storedCounts;  // the stored text of r0's counts; null: as written
        int expected;
    } cases[] = {
        {"a text for the double", nullptr, isam::kBadRecord},
        {"an array that does not parse", "[1,", isam::kBadArchive},
    };
    for (const auto& c : cases) {
        if (c.storedCounts != nullptr) StoreCounts(c.storedCounts);
        const OwnHandle archive(name_);
        const auto r0 = store::KeyRange::Prefix("Caffè");
        const auto textForAmount = store::FieldsOf(&TextForAmount::amount, &TextForAmount::counts);
        EXPECT_EQ(ByRow(archive, r0, textForAmount).first, c.expected) << c.what;
        EXPECT_EQ(ByRecord(archive, r0, textForAmount).first, c.expected) << c.what;
        const auto shorter = store::FieldsOf(&Shorter::amount);
        EXPECT_EQ(ByRecord(archive, r0, shorter).first, isam::kBadRecord) << c.what;
        EXPECT_EQ(ByRow(archive, r0, shorter).first, isam::kBadRecord) << c.what;
        const auto counts = store::FieldsOf(&Line::counts);
        const int countsStatus = c.storedCounts ? isam::kBadArchive : isam::kOk;
        EXPECT_EQ(ByRecord(archive, {}, counts).first, countsStatus) << c.what;
        const auto [status, seen] = ByRow(archive, {}, counts);
        EXPECT_EQ(status, countsStatus) << c.what;
        // In name order, Beta and caffe come before r0: the array of a later row is read too.
        EXPECT_EQ(seen.size(), c.storedCounts ? 2U : 5U) << c.what;
    }
}

// The end of a range whose last key is plain ASCII is told from the key's bytes as the
// folded comparison of its head tells it, whatever follows the byte that decides.
TEST(RowScanRangeEnd, APlainLastKeyEndsTheRangeAsTheFoldedComparison) {
    const struct {
        const char* key;
        const char* last;
    } cases[] = {
        {"20240615 0001", "20240630"},
        {"20240701", "20240630"},
        {"20240630 0009", "20240630"},
        {"2024063", "20240630"},
        {"", "202406"},
        {"202406", "202406"},
        {"ZETA2", "zeta"},
        {"Zetb", "zeta"},
        {"ZET", "zeta"},
        {"[x", "z"},
        {"Abè", "ac"},
        {"Acè", "ab"},
        {"Abè", "ab"},
        {"Àb", "ab"},
        {"aÀ", "ab"},
        {"a𝄞", "ab"},
        {"b𝄞", "ab"},
        {"a~", "a_"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QString last = QString::fromUtf8(c.last);
        const std::string folded = store::detail::FoldedKey(last);
        EXPECT_EQ(store::detail::PastPlainLast(key.toStdString(), folded),
                  store::detail::PastLast(key, last.size(), folded))
            << c.key << " " << c.last;
    }
}

}  // namespace
