// Scans and finds of named fields decode each record straight from the read's row: they answer
// the record, and the status, that a read of the record as a field list answers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "core/store/finds.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/own_handle.h"

namespace {

namespace store = core::store;

// Every type of field: an indexed text, a double, 16- and 32-bit integers, and an array of
// each type.
constexpr const char* kLayout = "x6$,#,%,&,A2$,A3#,A2%,A2&";

struct Fields {
    QString name;
    double amount = 0;
    std::int16_t small = 0;
    std::int32_t large = 0;
    std::array<QString, 2> texts;
    std::array<double, 3> amounts{};
    std::array<std::int16_t, 2> smalls{};
    std::array<std::int32_t, 2> larges{};

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.small, r.large, r.texts, r.amounts, r.smalls, r.larges);
    }
};

// The same fields with a text where the layout has the double.
struct TextForAmount {
    QString name;
    QString amount;
    std::int16_t small = 0;
    std::int32_t large = 0;
    std::array<QString, 2> texts;
    std::array<double, 3> amounts{};
    std::array<std::int16_t, 2> smalls{};
    std::array<std::int32_t, 2> larges{};

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.small, r.large, r.texts, r.amounts, r.smalls, r.larges);
    }
};

// One field fewer than the layout.
struct Shorter {
    QString name;
    double amount = 0;
    std::int16_t small = 0;
    std::int32_t large = 0;
    std::array<QString, 2> texts;
    std::array<double, 3> amounts{};
    std::array<std::int16_t, 2> smalls{};

    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.name, r.amount, r.small, r.large, r.texts, r.amounts, r.smalls);
    }
};

class RowDecode : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        name_ = dir_.filePath(QStringLiteral("rd"));
        ASSERT_EQ(store::detail::CreateByName(name_, 8, kLayout), isam::kOk);
        const OwnHandle archive(name_);
        ASSERT_TRUE(archive.opened());
        // Texts that change from record to record in length, in an accent, to empty; numbers
        // that change sign and go to zero.
        const std::vector<Fields> records = {
            {"Caffè", 100.25, -3, 70000, {"àb", ""}, {1.5, -2, 0}, {1, -1}, {-70000, 5}},
            {"caffe", 0, 0, 0, {"", "x"}, {0, 0, 0}, {0, 0}, {0, 0}},
            {"",
             -7.5,
             32767,
             -2147483647,
             {"ü€", "\U0001D11E"},
             {1e300, -1e-300, 3},
             {-32768, 2},
             {1, 2}},
            {"Zeta", 1, 1, 1, {"a", "b"}, {1, 2, 3}, {3, 4}, {5, 6}},
        };
        for (std::size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(store::Add(Id(i), records[i], archive), isam::kOk);
    }

    static QString Id(std::size_t i) { return QStringLiteral("r%1").arg(i); }

    // Writes `value` as the stored text of field `field` of record r0, behind the library.
    void StoreText(int field, const char* value) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((name_ + QStringLiteral(".ISD")).toUtf8().constData(), &db),
                  SQLITE_OK);
        const std::string sql =
            "UPDATE records SET f" + std::to_string(field) + "='" + value + "' WHERE id='r0'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The status and records of a scan in name order (of every record, or of r0's name),
    // each with its id.
    template <class R>
    std::pair<int, std::vector<std::pair<QString, isam::Record>>> Scan(
        std::int32_t handle, const store::KeyRange& range = {}) const {
        std::vector<std::pair<QString, isam::Record>> seen;
        const int status = store::ForEachInRange<R>(
            1, range,
            [&](const R& r, const QString& id) { seen.emplace_back(id, core::records::Encode(r)); },
            handle);
        return {status, seen};
    }
    static store::KeyRange OfR0() { return store::KeyRange::Prefix(QStringLiteral("Caffè")); }

    QTemporaryDir dir_;
    QString name_;
};

TEST_F(RowDecode, AScanAndAFindOfFieldsAnswerTheRecordsAFieldListRead) {
    const OwnHandle archive(name_);
    const auto [status, seen] = Scan<Fields>(archive);
    ASSERT_EQ(status, isam::kOk);
    ASSERT_EQ(seen.size(), 4U);
    for (const auto& [id, fields] : seen) {
        const auto whole = store::FindId<Fields>(id, archive);
        ASSERT_TRUE(whole) << id.toStdString();
        EXPECT_EQ(fields, core::records::Encode(*whole)) << id.toStdString();
        // Named fields only: those as the whole read found them, every other member its default.
        const auto some = store::FindId<Fields>(
            id, store::FieldsOf(&Fields::large, &Fields::texts, &Fields::amounts), archive);
        ASSERT_TRUE(some) << id.toStdString();
        EXPECT_EQ(some.id, id);
        EXPECT_EQ(some.key, id);
        Fields expected;
        expected.large = whole->large;
        expected.texts = whole->texts;
        expected.amounts = whole->amounts;
        EXPECT_EQ(core::records::Encode(*some), core::records::Encode(expected))
            << id.toStdString();
    }
}

TEST_F(RowDecode, ARecordThatDoesNotFitOrDoesNotParseAnswersAsAFieldListRead) {
    const struct {
        const char* what;
        const char* storedArray;  // the stored text of the 32-bit array of r0; null: as written
        int expected;
    } cases[] = {
        {"a text for the double", nullptr, isam::kBadRecord},
        {"an array that does not parse", "[1,", isam::kBadArchive},
    };
    for (const auto& c : cases) {
        if (c.storedArray != nullptr) StoreText(8, c.storedArray);
        const OwnHandle archive(name_);
        const auto whole = store::FindId<TextForAmount>(QStringLiteral("r0"), archive);
        EXPECT_EQ(whole.status, c.expected) << c.what;
        EXPECT_EQ(Scan<TextForAmount>(archive, OfR0()).first, c.expected) << c.what;
        EXPECT_EQ(Scan<Shorter>(archive, OfR0()).first, c.expected) << c.what;
        EXPECT_EQ(store::FindId<Fields>(QStringLiteral("r0"), archive).status,
                  c.storedArray ? isam::kBadArchive : isam::kOk)
            << c.what;
        EXPECT_EQ(Scan<Fields>(archive).first, c.storedArray ? isam::kBadArchive : isam::kOk)
            << c.what;
        EXPECT_EQ(Scan<Fields>(archive, OfR0()).second.size(), c.storedArray ? 0U : 1U) << c.what;
        EXPECT_EQ(
            store::FindId<Fields>(QStringLiteral("r0"), store::FieldsOf(&Fields::larges), archive)
                .status,
            c.storedArray ? isam::kBadArchive : isam::kOk)
            << c.what;
    }
}

}  // namespace
