// Typed finds and writes, and the range scans that stop at their range's end.
#include <gtest/gtest.h>

#include "core/records/company_year_records.h"
#include "core/store/find_key.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/register_rows.h"

namespace {

namespace store = core::store;
using core::ChartEntryRecord;
using core::SalesVatRowRecord;

// One chart entry is found by name, by id and by id with named fields, then two ids that are not
// there and an archive that is not open are tried. The result converts to false in both of the
// last cases; its status and failed() tell them apart.
TEST(StoreFinds, AFindAnswersTheRecordItsIdAndKeyOrItsStatus) {
    DataDirFixture data;
    data.OpenSession("AB");
    MessageRecorder messages;
    AddChartEntry("00101", "Ferramenta Rossi", "c", "00001");

    const auto byName = store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, "FERRAMENTA rossi");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName.status, isam::kOk);
    EXPECT_EQ(byName.id, "00101");
    // The key answered is the text as stored, not the text searched for, so a caller can see the
    // entry's own spelling after a match that ignored case.
    EXPECT_EQ(byName.key, "Ferramenta Rossi");
    EXPECT_EQ(byName->entryType, "c");

    const auto byId = store::FindId<ChartEntryRecord>("00101");
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->description, "Ferramenta Rossi");

    // Reading the named fields only: the others keep their defaults.
    const auto fields = store::FieldsOf(&ChartEntryRecord::masterNumber);
    // The same id is read with one field named. Description and entry type were written by
    // AddChartEntry, so finding them null shows they were left out of the read, not that they were
    // empty.
    const auto someFields = store::FindId<ChartEntryRecord>("00101", fields);
    ASSERT_TRUE(someFields);
    EXPECT_EQ(someFields.id, "00101");
    EXPECT_EQ(someFields->masterNumber, "00001");
    EXPECT_TRUE(someFields->description.isNull());
    EXPECT_TRUE(someFields->entryType.isNull());

    // Both forms of the find, whole and by fields, must answer a missing id alike: false, with
    // kNotFound, yet not failed, since looking for a record that is not there is an ordinary
    // outcome.
    for (const auto& missing : {store::FindId<ChartEntryRecord>("00999"),
                                store::FindId<ChartEntryRecord>("00999", fields)}) {
        EXPECT_FALSE(missing);
        EXPECT_EQ(missing.status, isam::kNotFound);
        EXPECT_FALSE(missing.failed());
    }

    const auto closed = store::FindId<core::SalesVatRowRecord>(" 1");  // "iv" is not open
    EXPECT_FALSE(closed);
    EXPECT_TRUE(closed.failed());
    EXPECT_TRUE(messages.shown.empty()) << "a find reports nothing: the caller does";
}

// The key a find compares: the index's first characters, letter case folded; texts of the same
// key find the same records (the find above meets "Ferramenta Rossi" for "FERRAMENTA rossi").
TEST(StoreFindKey, IsTheIndexsFirstCharactersFoldedAsAFindComparesThem) {
    // "Ferramenta " is 11 characters with its space, so at length 11 Rossi and Bianchi share a
    // key, and at 12 the R and the B part them. Case folds for accented letters too, but the
    // accent itself counts: "Caffè" and "Caffe" differ.
    const struct {
        const char* one;
        const char* other;
        int indexLength;
        bool same;
    } cases[] = {
        {"FERRAMENTA rossi", "Ferramenta Rossi", 30, true},
        {"PERCHÉ sì", "perché SÌ", 9, true},
        {"Ferramenta Rossi", "Ferramenta Bianchi", 11, true},
        {"Ferramenta Rossi", "Ferramenta Bianchi", 12, false},
        {"Caffè", "Caffe", 5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::FindKey(QString::fromUtf8(c.one), c.indexLength) ==
                      store::FindKey(QString::fromUtf8(c.other), c.indexLength),
                  c.same)
            << c.one << " / " << c.other << " on " << c.indexLength;
    }
    // È takes two bytes in UTF-8, so a cut at two bytes would give "è" alone; two characters give
    // "èr", three bytes long.
    EXPECT_EQ(store::FindKey(std::string_view("ÈRA"), 2), "èr") << "characters, not bytes";
    std::string keys = "x";
    // The key is added after what the string already holds: "x" stays, and "AB" cut to one
    // character and folded adds "a".
    store::AppendFindKey("AB", 1, keys);
    EXPECT_EQ(keys, "xa");
}

TEST(StoreFinds, WritesTakeTheRecordAndAnswerTheirStatus) {
    DataDirFixture data;
    data.OpenSession("AB");
    ChartEntryRecord entry;
    entry.description = "Banca";
    entry.entryType = "cc";
    EXPECT_EQ(store::Add("00200", entry), isam::kOk);
    // The second Add of an id is refused as a duplicate; changing a record that exists goes
    // through Rewrite, as below.
    EXPECT_EQ(store::Add("00200", entry), isam::kDuplicate);
    entry.description = "Banca popolare";
    EXPECT_EQ(store::Rewrite("00200", entry), isam::kOk);
    // A missing id has a different status for each write: Rewrite answers kNoCurrent, while
    // Remove, at the end of the test, answers kNotFound. Code that checks for a missing record
    // must test for the one its call gives.
    EXPECT_EQ(store::Rewrite("00201", entry), isam::kNoCurrent);
    EXPECT_EQ(store::FindId<ChartEntryRecord>("00200")->description, "Banca popolare");
    EXPECT_EQ(store::Remove<ChartEntryRecord>("00200"), isam::kOk);
    EXPECT_EQ(store::Remove<ChartEntryRecord>("00200"), isam::kNotFound);
}

// Sales lines of May, June and July and August, written out of date order.
class RangeScan : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        // The order here matters: the scans below expect ids that count the lines as written, so
        // 20240615 is 1 and 20240601 is 3. The two equal keys of 20240630 are 5 and 6, and the
        // tests' counts rest on all seven lines.
        for (const char* key : {"20240615 0003", "20240531 0001", "20240601 0002", "20240701 0005",
                                "20240630 0004", "20240630 0004", "20240801 0006"}) {
            SalesVatRowRecord line;
            line.registerKey = key;
            // Position 9 skips the eight digits of the date and the space, leaving "0003" from
            // "20240615 0003". The amount below uses the same digits: 3 * 10.5 is 31.5.
            line.documentNumber = QString(key).mid(9);
            line.description = QStringLiteral("Riga ") + key;
            line.taxableAmount = QString(key).mid(9).toInt() * 10.5;
            ASSERT_EQ(rows.Add(line), 0);
        }
    }
    // Declared before the rows, so it is built before them and destroyed after them.
    DataDirFixture data;
    RegisterRows rows;
};

// The range's last key counts as a prefix: "202406" takes in "20240630 0004", though that text is
// longer and would sort after it. Lines with equal keys come in the order of their ids, 5 before
// 6.
TEST_F(RangeScan, VisitsTheRangeInIndexOrderAndStopsAtItsEnd) {
    const store::OpenArchives open({store::Archive::SalesVat});
    ASSERT_TRUE(open.opened());
    QStringList keys;
    const int status = store::ForEachInRange<SalesVatRowRecord>(
        SalesVatRowRecord::kRegisterKeyIndex, store::KeyRange{"20240601", "202406"},
        [&](const SalesVatRowRecord& line, const QString& id) { keys << line.registerKey + "@" + QString::number(id.trimmed().toInt()); });
    EXPECT_EQ(status, isam::kOk);
    EXPECT_EQ(keys, (QStringList{"20240601 0002@3", "20240615 0003@1", "20240630 0004@5",
                                 "20240630 0004@6"}));
    // The scan read one line past June and no further: the next line is August's.
    const auto next = store::Next<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex);
    // The scan had to read 20240701 0005 to learn that June was over, and the position stays on
    // that line, so Next moves on to August. A scan that read further ahead would break this.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->registerKey, "20240801 0006");
}

TEST_F(RangeScan, RangesOfOneDayAnOpenStartAndAnOpenEnd) {
    const store::OpenArchives open({store::Archive::SalesVat});
    // An empty first or last key leaves that end open, so two empty ones give all seven lines. The
    // range from 20240602 to 20240614 falls between the lines of the 1st and the 15th and holds
    // none.
    const struct {
        store::KeyRange range;
        int count;
    } cases[] = {
        {{"20240630", "20240630"}, 2},
        {{"", "202405"}, 1},
        {{"20240701", ""}, 2},
        {{"", ""}, 7},
        {{"20240602", "20240614"}, 0},
        {store::KeyRange::Prefix("202407"), 1},
    };
    for (const auto& c : cases) {
        int count = 0;
        // A range without lines still answers kOk: an empty result is not an error. The visit here
        // takes the line alone; other scans in these tests also take its id, or its id and key.
        EXPECT_EQ(store::ForEachInRange<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex, c.range,
                                                           [&](const SalesVatRowRecord&) { ++count; }),
                  isam::kOk);
        EXPECT_EQ(count, c.count) << c.range.from.toStdString() << ".." << c.range.last.toStdString();
    }
}

// A scan naming the members its visit reads: those and the index's own field come back, every
// other member keeps its default; the range, its order and its end are those of a whole read.
TEST_F(RangeScan, AScanNamingItsFieldsReadsThoseAndTheIndexsOwn) {
    const store::OpenArchives open({store::Archive::SalesVat});
    EXPECT_EQ(core::records::FieldNumber(&SalesVatRowRecord::vatCode), 6);
    // The register key's field number is also the number of its index.
    EXPECT_EQ(core::records::FieldNumber(&SalesVatRowRecord::registerKey), SalesVatRowRecord::kRegisterKeyIndex);
    // The fields are named in another order than the visit prints them; which members are filled
    // depends on the names, not on their order.
    const auto fields = store::FieldsOf(&SalesVatRowRecord::taxableAmount, &SalesVatRowRecord::description);
    QStringList seen;
    const int status = store::ForEachInRange<SalesVatRowRecord>(
        SalesVatRowRecord::kRegisterKeyIndex, store::KeyRange{"20240601", "202406"}, fields,
        [&](const SalesVatRowRecord& line, const QString& id, const QString& key) {
            EXPECT_EQ(key, line.registerKey);
            // SetUp gives every line a document number, so a null one here shows that the field
            // was not read.
            EXPECT_TRUE(line.documentNumber.isNull()) << key.toStdString();
            EXPECT_TRUE(line.customerId.isNull());
            EXPECT_EQ(line.vatAmount, 0);
            seen << QStringLiteral("%1|%2|%3|%4").arg(line.registerKey, line.description)
                        .arg(line.taxableAmount).arg(id.trimmed().toInt());
        });
    EXPECT_EQ(status, isam::kOk);
    EXPECT_EQ(seen, (QStringList{"20240601 0002|Riga 20240601 0002|21|3",
                                 "20240615 0003|Riga 20240615 0003|31.5|1",
                                 "20240630 0004|Riga 20240630 0004|42|5",
                                 "20240630 0004|Riga 20240630 0004|42|6"}));
    // Another index: its own field (the document number) is read though not named.
    int count = 0;
    // Two lines carry document number 0004, both with 4 * 10.5 = 42 as amount. The register key,
    // filled in the scan above as the index's own field, now stays null because this scan runs on
    // another index and does not name it.
    EXPECT_EQ(store::ForEachInRange<SalesVatRowRecord>(
                  SalesVatRowRecord::kDocumentNumberIndex, store::KeyRange::Prefix("0004"),
                  store::FieldsOf(&SalesVatRowRecord::taxableAmount),
                  [&](const SalesVatRowRecord& line) {
                      ++count;
                      EXPECT_EQ(line.documentNumber, "0004");
                      EXPECT_TRUE(line.registerKey.isNull());
                      EXPECT_EQ(line.taxableAmount, 42);
                  }),
              isam::kOk);
    EXPECT_EQ(count, 2);
}

TEST_F(RangeScan, AVisitThatAnswersFalseStopsTheScan) {
    const store::OpenArchives open({store::Archive::SalesVat});
    int count = 0;
    // A visit may return nothing, as above, or a bool that says whether to go on. The third call
    // raises the count to 3 and answers false, so that line is visited and the four after it are
    // not.
    store::ForEachInOrder<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex,
                                             [&](const SalesVatRowRecord&) { return ++count < 3; });
    EXPECT_EQ(count, 3);
}

TEST_F(RangeScan, AReadThatFailsIsAnswered) {
    // "iv" is not open on its handle.
    EXPECT_NE(store::ForEachInRange<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex, {},
                                                       [](const SalesVatRowRecord&) {}),
              isam::kOk);
}

TEST(StoreRangeScan, EachRecordOfAScanIsItsOwnWhateverTheRecordBeforeHeld) {
    // The scan decodes every record over the one before it: a text that empties, one that
    // changes only in an accent or in case, an amount that goes to 0.
    DataDirFixture data;
    data.OpenSession("AB");
    RegisterRows rows;
    // Neighbouring lines are chosen for what changes between them: the second empties both texts
    // and the amount, the third and fourth differ in the case of one letter, and the last two
    // differ only in their register key.
    const struct {
        const char* description;
        const char* customer;
        double taxable;
    } lines[] = {
        {"Caffè", "00101", 100.5}, {"", "", 0}, {"Caffe", "00101", -3},
        {"caffe", "00102", 0},     {"Caffè", "", 7}, {"Caffè", "", 7},
    };
    int day = 1;
    for (const auto& l : lines) {
        SalesVatRowRecord line;
        // The day is padded to two digits, giving 20240601 to 20240606, so the index order is the
        // order of the table and each line follows the one it is meant to follow.
        line.registerKey = QStringLiteral("202406%1").arg(day++, 2, 10, QLatin1Char('0'));
        line.description = QString::fromUtf8(l.description);
        line.customerId = l.customer;
        line.taxableAmount = l.taxable;
        ASSERT_EQ(rows.Add(line), 0);
    }
    const store::OpenArchives open({store::Archive::SalesVat});
    // Each line is encoded during its visit, because the next one is decoded over the same record;
    // keeping a reference would leave only the last line's values.
    std::vector<std::pair<QString, isam::Record>> seen;
    ASSERT_EQ(store::ForEachInOrder<SalesVatRowRecord>(
                  SalesVatRowRecord::kRegisterKeyIndex,
                  [&](const SalesVatRowRecord& line, const QString& id) {
                      seen.emplace_back(id, core::records::Encode(line));
                  }),
              isam::kOk);
    // Without this count, a scan that visited nothing would pass the loop below.
    ASSERT_EQ(seen.size(), std::size(lines));
    for (const auto& [id, fields] : seen) {
        // A find by id reads the record by itself, with no record before it, and so serves as the
        // reference. A text or amount left over from the previous line would make the two
        // encodings differ.
        const auto found = store::FindId<SalesVatRowRecord>(id);
        ASSERT_TRUE(found) << id.toStdString();
        EXPECT_EQ(fields, core::records::Encode(*found)) << id.toStdString();
    }
}

// PastLast has one form for a UTF-8 key and one for a QString. The test asks only that both give
// the same answer, for keys inside the range, past it, shorter than the last key, and with accents
// or case that differ.
TEST(StoreRangeScan, TheRangeEndComparesTheLibrarysKeyAsItsText) {
    const struct {
        const char* key;
        const char* last;
    } cases[] = {
        {"202406", "202406"},     {"20240701 0005", "202406"}, {"20240630", "202406"},
        {"ÀBC", "àb"},            {"Àbd", "àbc"},              {"àa", "Àb"},
        {"x\U0001D11Ey", "x\U0001D11E"}, {"x\U0001D11Ey", "x"}, {"x\U0001D11E", "xy"},
        {"", "a"},                {"ab", "abc"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QString last = QString::fromUtf8(c.last);
        const std::string folded = store::detail::FoldedKey(last);
        // The length passed is in UTF-16 units even for the UTF-8 key. For "x\U0001D11E" it is 3,
        // while the same text takes 5 bytes, so the length cannot be used as a byte count.
        EXPECT_EQ(store::detail::PastLast(key.toStdString(), last.size(), folded),
                  store::detail::PastLast(key, last.size(), folded))
            << c.key << " " << c.last;
    }
    // A last key that ends inside a character of two UTF-16 units.
    const QString key = QString::fromUtf8("x\U0001D11E");
    // Length 1 ends after the x and 3 after the whole character; 2 leaves half of a surrogate
    // pair, which has no UTF-8 form of its own, and the two forms must still agree.
    for (qsizetype length : {1, 2, 3}) {
        const std::string folded = store::detail::FoldedKey(key.left(length));
        EXPECT_EQ(store::detail::PastLast(key.toStdString(), length, folded),
                  store::detail::PastLast(key, length, folded))
            << length;
    }
}

TEST(StoreRangeScan, AKeyComesBeforeTheRangesFirstKeyInTheIndexsOrder) {
    // A key that extends the first key is not before it, as "20240601 0001" shows, but a shorter
    // one is: "2024060" comes before "20240601". Letters compare with case folded, and nothing
    // comes before an empty first key.
    const struct {
        const char* key;
        const char* from;
        bool before;
    } cases[] = {
        {"20240531 0009", "20240601", true}, {"20240601", "20240601", false},
        {"20240601 0001", "20240601", false}, {"2024060", "20240601", true},
        {"abc", "ABD", true},                 {"ABD", "abc", false},
        {"ÀB", "àc", true},                   {"x", "", false},
    };
    for (const auto& c : cases) {
        // The last key is left empty because Before looks at the start of the range.
        const store::KeyRange range{QString::fromUtf8(c.from), {}};
        EXPECT_EQ(range.Before(QString::fromUtf8(c.key)), c.before) << c.key << " " << c.from;
    }
}

}  // namespace
