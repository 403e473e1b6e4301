// Random operations on two handles of one archive, checked against a plain in-memory model
// of the same rules: ordering by folded key prefix then insertion, the read position kept as
// (key, insertion sequence), next/previous across fields, writes through the other handle.
#include <map>
#include <random>

#include "isam/archive_fixture.h"

namespace isam::test {
namespace {

// Runs a long seeded sequence of puts, deletes, rewinds, searches and steps against the archive
// and against Model, and stops at the first difference in status, id or record. Model holds the
// records in one map shared by both handles, while each handle has its own Cursor, which the read
// methods take by reference and move. Every read sorts the records afresh, so a cursor never
// points into a container and stays usable after a write or delete.
constexpr const char* kModelLayout = "x4$,#,x3$";
// Indexed by field number, and must agree with the lengths in the layout above. Entry 0 is the id,
// which is neither cut nor folded; entry 2 is the numeric field, which has no text key.
constexpr int kIndexLength[] = {0, 4, 0, 3};

// The first `count` characters of an UTF-8 text (the texts here are valid UTF-8).
std::string FirstChars(const std::string& text, int count) {
    std::size_t pos = 0;
    for (int n = 0; n < count && pos < text.size(); ++n) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        // The lead byte gives the length of the whole character, so a cut never splits one: two
        // characters of "Èrre" are three bytes.
        pos += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return text.substr(0, pos);
}

class Model {
public:
    struct Stored {
        // Given at insertion, starting from 1, and kept when the record is overwritten. A deleted
        // id that is put again gets a new, higher number.
        std::int64_t seq;
        Record record;
    };
    enum class Place { Unset, Start, Key, End };
    struct Cursor {
        int field = 0;
        Place place = Place::Unset;
        // key and seq count only when place is Key. A seq of 0 there marks a search that found
        // nothing: the position lies before any record with that key.
        std::string key;
        std::int64_t seq = 0;
    };
    struct Result {
        int status;
        std::string id;
    };

    std::string KeyOf(int field, const std::string& id, const Record& record) const {
        if (field == 0) return id;
        return FoldKey(FirstChars(std::get<std::string>(record[field - 1]), kIndexLength[field]));
    }

    int Put(const std::string& id, const Record& record, int mode) {
        // An indexed text longer than its index is never written.
        for (const int field : {1, 3}) {
            const std::string& text = std::get<std::string>(record[field - 1]);
            // Tested before the mode, so "rossini" in field 1 gives kTextTooLong even when the id
            // is a duplicate or absent.
            if (FirstChars(text, kIndexLength[field]) != text) return kTextTooLong;
        }
        auto it = records_.find(id);
        if (mode == 1 && it != records_.end()) return kDuplicate;
        if (mode == 2 && it == records_.end()) return kNoCurrent;
        if (it == records_.end()) {
            records_[id] = {++lastSeq_, record};
        } else {
            // The sequence number stays, so an overwritten record keeps its place among equal
            // keys.
            it->second.record = record;
        }
        return kOk;
    }
    int Delete(const std::string& id) { return records_.erase(id) == 1 ? kOk : kNotFound; }

    Result Find(Cursor& cursor, int field, const std::string& key) const {
        const std::string folded = field == 0 ? key : FoldKey(FirstChars(key, kIndexLength[field]));
        for (const auto& [k, seq, id] : Order(field)) {
            if (k == folded) {
                cursor = {field, Place::Key, folded, seq};
                return {kOk, id};
            }
        }
        // A miss still sets the position: the next step forward gives the first record above the
        // missing key, the next step back the last one below it.
        cursor = {field, Place::Key, folded, 0};
        return {kNotFound, {}};
    }

    Result Step(Cursor& cursor, int field, int direction) const {
        if (cursor.field != field || cursor.place == Place::Unset) {
            const Stored* on = nullptr;
            std::string onId;
            // On a change of field the cursor moves to the same record's key in the new field. The
            // record is looked up by sequence number, so one deleted and put back under the same
            // id does not match, and reading starts from the edge instead.
            if (cursor.place == Place::Key && cursor.seq > 0) {
                for (const auto& [id, stored] : records_) {
                    if (stored.seq == cursor.seq) {
                        on = &stored;
                        onId = id;
                    }
                }
            }
            cursor = on != nullptr
                         ? Cursor{field, Place::Key, KeyOf(field, onId, on->record), on->seq}
                         : Cursor{field, direction > 0 ? Place::Start : Place::End, {}, 0};
        }
        const auto order = Order(field);
        if (direction > 0) {
            if (cursor.place == Place::End) return {kNotFound, {}};
            for (const auto& [k, seq, id] : order) {
                // Compares positions instead of looking for the current record, so it works even
                // if that record was deleted or its key changed. From ("b", 5), with ("b", 2) and
                // ("b", 7) stored, next gives 7 and previous gives 2.
                if (cursor.place == Place::Start || std::tie(k, seq) > std::tie(cursor.key, cursor.seq)) {
                    cursor = {field, Place::Key, k, seq};
                    return {kOk, id};
                }
            }
            // Running off the end leaves the cursor past the last record, so a following previous
            // returns that last record again.
            cursor = {field, Place::End, {}, 0};
        } else {
            if (cursor.place == Place::Start) return {kNotFound, {}};
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                const auto& [k, seq, id] = *it;
                if (cursor.place == Place::End || std::tie(k, seq) < std::tie(cursor.key, cursor.seq)) {
                    cursor = {field, Place::Key, k, seq};
                    return {kOk, id};
                }
            }
            cursor = {field, Place::Start, {}, 0};
        }
        return {kNotFound, {}};
    }

    const Record& RecordOf(const std::string& id) const { return records_.at(id).record; }

private:
    std::vector<std::tuple<std::string, std::int64_t, std::string>> Order(int field) const {
        std::vector<std::tuple<std::string, std::int64_t, std::string>> order;
        for (const auto& [id, stored] : records_) {
            order.emplace_back(KeyOf(field, id, stored.record), stored.seq, id);
        }
        // Sequence numbers are unique, so the id in the tuple never decides the order.
        std::sort(order.begin(), order.end());
        return order;
    }

    std::map<std::string, Stored> records_;
    std::int64_t lastSeq_ = 0;
};

TEST_F(TempDirTest, RandomOperationsOnTwoHandlesFollowTheModel) {
    const std::string name = Path("model");
    const std::int32_t first = CreateOpen(name, 4, kModelLayout);
    std::int32_t second = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, second, ""), kOk);
    const std::int32_t handles[] = {first, second};
    Model model;
    Model::Cursor cursors[2];

    // Ids compare as plain strings: " 10" comes before " 9", and "B" before "a".
    const std::vector<std::string> ids = {"a", "b", "c", "d", "e", " 9", " 10", "B", "ab", "zz"};
    // Variants in case and accent sit beside texts over four characters, which Put refuses but
    // Find accepts after cutting them.
    const std::vector<std::string> names = {"Ross", "ROSS", "rossini", "Èrre", "erre", "èrreX",
                                            "Bianchi", "bian", "", "Zeta", "ÀÉ", "àé"};
    const std::vector<std::string> codes = {"C01", "c01x", "F", "", "c0", "Ç1"};
    // The fixed seed makes a failing step repeatable; adding or removing a draw changes all the
    // steps after it.
    std::mt19937 random(20241);
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };

    for (int step = 0; step < 4000; ++step) {
        const int h = static_cast<int>(random() % 2);
        // Field 2 is left out because KeyOf reads the field as a string.
        const int field = std::vector<int>{0, 1, 3}[random() % 3];
        const int op = static_cast<int>(random() % 10);
        const std::string where = "step " + std::to_string(step);
        if (op <= 2) {
            const Record record = {pick(names), static_cast<double>(random() % 100), pick(codes)};
            const std::string id = pick(ids);
            const int mode = static_cast<int>(random() % 3);
            // Put and Delete take no cursor, so later reads also check that writes leave both
            // handles' positions alone.
            ASSERT_EQ(VmxPut(handles[h], id, record, mode), model.Put(id, record, mode)) << where;
        } else if (op == 3) {
            const std::string id = pick(ids);
            ASSERT_EQ(VmxDelete(handles[h], id), model.Delete(id)) << where;
        } else if (op == 4) {
            ASSERT_EQ(VmxBOF(handles[h], field), kOk);
            cursors[h] = {field, Model::Place::Start, {}, 0};
        } else {
            std::string key = op == 5 ? (field == 0 ? pick(ids) : field == 1 ? pick(names) : pick(codes)) : "";
            std::string secondKey, id;
            Record record;
            const int vmxOp = op == 5 ? 1 : op <= 7 ? 2 : 4;
            const int status = VmxGet(handles[h], field, vmxOp, key, secondKey, id, record);
            const Model::Result expected = vmxOp == 1 ? model.Find(cursors[h], field, key)
                                                      : model.Step(cursors[h], field, vmxOp == 2 ? 1 : -1);
            ASSERT_EQ(status, expected.status) << where << " op " << vmxOp << " field " << field;
            if (status == kOk) {
                // Checked before the record, because RecordOf throws for an id the model does not
                // hold.
                ASSERT_EQ(id, expected.id) << where << " op " << vmxOp << " field " << field;
                ASSERT_EQ(record, model.RecordOf(id)) << where;
            }
        }
    }
    VmxClose(first);
    VmxClose(second);
}

}  // namespace
}  // namespace isam::test
