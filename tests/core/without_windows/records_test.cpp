// Every record type: its codec agrees with its layout string, and a record written to an
// archive reads back field for field.
#include "core/records/records.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/store/finds.h"
#include "core/store/record_calls.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace {

// Fills every field with a value of its own, so that a field moved or lost shows.
struct Filler {
    // One counter serves all the overloads. A text, a double, a 16-bit and a 32-bit field in that
    // order get "città 1 è", 2.333..., -3 and 100004.
    int next = 1;
    // The accented letters take two bytes each in UTF-8, so a wrong conversion of the text shows
    // as well.
    void operator()(QString& v) { v = QStringLiteral("città %1 è").arg(next++); }
    // A third has no exact binary form, so a pass through a narrower type would change the value.
    void operator()(double& v) { v = next++ + 1.0 / 3.0; }
    void operator()(std::int16_t& v) { v = static_cast<std::int16_t>(-(next++)); }
    // Above 32767, so a value squeezed into 16 bits would not come back.
    void operator()(std::int32_t& v) { v = 100000 + next++; }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& list) {
        // Each element goes back through the overload for its type and takes a number of its own,
        // so swapped elements show too.
        for (T& v : list) (*this)(v);
    }
};

// Builds a record by walking the fields that Tie lists, in that order. The numbering starts again
// at 1 on each call, so two calls for the same type give equal records.
template <class R>
R Filled() {
    R record;
    Filler fill;
    // The fold over the comma runs from left to right, and `fill` is captured by reference so that
    // the count carries on from one field to the next.
    std::apply([&fill](auto&... field) { (fill(field), ...); }, R::Tie(record));
    return record;
}

template <class R>
class RecordTypes : public ::testing::Test {};

using AllRecords =
    ::testing::Types<core::CompanyRecord, core::CompanyYearRecord, core::ChartEntryRecord,
                     core::CounterRecord, core::SalesVatRowRecord, core::PurchaseVatRowRecord,
                     core::ReceiptsVatRowRecord, core::DocumentLineRecord, core::VatBalancesRecord,
                     core::CustomerDeadlineRecord, core::SupplierDeadlineRecord,
                     core::PaymentTermRecord, core::VatCodeRecord, core::BankAccountRecord,
                     core::BankCashMovementRecord, core::FixedAssetRecord,
                     core::WithholdingTaxRecord, core::ForecastBudgetRecord, core::ParametersRecord,
                     core::AgendaNoteRecord, core::NotePageRecord, core::NotesParametersRecord>;
TYPED_TEST_SUITE(RecordTypes, AllRecords);

// Compares the two descriptions of a record, the layout string and the encoder, place by place:
// first the number of fields, then the type each one holds. A field added to one and not to the
// other fails here.
TYPED_TEST(RecordTypes, CodecFollowsTheLayout) {
    std::vector<isam::FieldSpec> specs;
    ASSERT_TRUE(isam::ParseLayout(TypeParam::kLayout, specs)) << TypeParam::kLayout;
    const isam::Record encoded = core::records::Encode(Filled<TypeParam>());
    // Must stop the test when the sizes differ, since the loop uses one index for both lists.
    ASSERT_EQ(encoded.size(), specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const isam::Value& v = encoded[i];
        const isam::FieldSpec& spec = specs[i];
        // Zero marks a single value, anything else a list of that many elements. For lists,
        // std::get throws when the element type is another one, which fails the test as well.
        const std::size_t n = static_cast<std::size_t>(spec.arrayLength);
        switch (spec.type) {
            case isam::FieldType::Text:
                EXPECT_TRUE(n ? std::get<std::vector<std::string>>(v).size() == n
                              : std::holds_alternative<std::string>(v)) << "field " << i + 1;
                break;
            case isam::FieldType::Double:
                EXPECT_TRUE(n ? std::get<std::vector<double>>(v).size() == n
                              : std::holds_alternative<double>(v)) << "field " << i + 1;
                break;
            case isam::FieldType::Int16:
                EXPECT_TRUE(n ? std::get<std::vector<std::int16_t>>(v).size() == n
                              : std::holds_alternative<std::int16_t>(v)) << "field " << i + 1;
                break;
            case isam::FieldType::Int32:
                EXPECT_TRUE(n ? std::get<std::vector<std::int32_t>>(v).size() == n
                              : std::holds_alternative<std::int32_t>(v)) << "field " << i + 1;
                break;
        }
    }
}

// Takes a filled record through a whole round: archive created, opened, record added, found by its
// id, handle closed. Each status is asserted before the next step relies on it.
TYPED_TEST(RecordTypes, WrittenAndReadBackFieldForField) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    // Declared before the handle, so the handle is destroyed before the folder is removed.
    QTemporaryDir dir;
    const QString name = dir.path() + "/archive";
    ASSERT_EQ(core::store::CreateByName<TypeParam>(name), 0);
    OwnHandle handle(name);
    ASSERT_EQ(handle.status(), 0);
    const TypeParam written = Filled<TypeParam>();
    // As long as the type's ids are, so that the id compared below has its full length.
    const QString id(TypeParam::kIdLength, QChar('7'));
    ASSERT_EQ(core::store::Add(id, written, handle), 0);
    const auto read = core::store::FindId<TypeParam>(id, handle);
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.id, id);
    // Compared in encoded form, which covers every encoded field, lists included, without naming
    // any.
    EXPECT_TRUE(core::records::Encode(*read) == core::records::Encode(written));
    EXPECT_EQ(handle.Close(0), 0);
}

// A named index is an indexed field of the layout, and it is the field the name says.
template <class R>
void ExpectIndex(int index, QString R::*field, const char* name) {
    // The assertions below leave only this helper, so the indexes after a failing one are still
    // checked; the trace tells which one failed.
    SCOPED_TRACE(name);
    std::vector<isam::FieldSpec> specs;
    ASSERT_TRUE(isam::ParseLayout(R::kLayout, specs));
    // Index numbers count the fields from 1, so index 1 is specs[0]. The range is asserted first
    // because both lookups below subtract 1.
    ASSERT_GE(index, 1);
    ASSERT_LE(static_cast<std::size_t>(index), specs.size());
    EXPECT_GT(specs[static_cast<std::size_t>(index) - 1].indexLength, 0);
    const R filled = Filled<R>();
    // Works because Filler gives every text its own number: an index pointing at a neighbouring
    // text field would find, say, "città 4 è" in place of "città 3 è".
    EXPECT_EQ(std::get<std::string>(core::records::Encode(filled)[static_cast<std::size_t>(index) - 1]),
              (filled.*field).toStdString());
}

// The arguments are given without their namespace, which is added here; the trace then reads, for
// example, "SalesVatRowRecord::kCustomerIndex".
#define EXPECT_INDEX(Record, Index, field) \
    ExpectIndex<core::Record>(core::Record::Index, &core::Record::field, #Record "::" #Index)

// An index added to a record needs a line here, since nothing else in this test finds it.
TEST(Records, EachNamedIndexIsTheIndexedFieldItNames) {
    EXPECT_INDEX(SalesVatRowRecord, kDocumentNumberIndex, documentNumber);
    EXPECT_INDEX(SalesVatRowRecord, kCustomerIndex, customerId);
    EXPECT_INDEX(SalesVatRowRecord, kAccountIndex, accountId);
    EXPECT_INDEX(SalesVatRowRecord, kRegisterKeyIndex, registerKey);
    EXPECT_INDEX(SalesVatRowRecord, kRegistrationNumberIndex, registrationNumber);
    EXPECT_INDEX(PurchaseVatRowRecord, kProtocolIndex, protocol);
    EXPECT_INDEX(PurchaseVatRowRecord, kSupplierIndex, supplierId);
    EXPECT_INDEX(PurchaseVatRowRecord, kAccountIndex, accountId);
    EXPECT_INDEX(PurchaseVatRowRecord, kRegisterKeyIndex, registerKey);
    EXPECT_INDEX(PurchaseVatRowRecord, kRegistrationNumberIndex, registrationNumber);
    EXPECT_INDEX(ReceiptsVatRowRecord, kDateKeyIndex, dateKey);
    EXPECT_INDEX(ReceiptsVatRowRecord, kAccountIndex, accountId);
    EXPECT_INDEX(ReceiptsVatRowRecord, kRegistrationNumberIndex, registrationNumber);
    EXPECT_INDEX(DocumentLineRecord, kRegistrationNumberIndex, registrationNumber);
    EXPECT_INDEX(PaymentTermRecord, kDescriptionIndex, description);
    EXPECT_INDEX(CustomerDeadlineRecord, kPartyIndex, partyCode);
    EXPECT_INDEX(CustomerDeadlineRecord, kDueDateIndex, dueDate);
    EXPECT_INDEX(CustomerDeadlineRecord, kPartyDueKeyIndex, partyDueKey);
    EXPECT_INDEX(SupplierDeadlineRecord, kPartyIndex, partyCode);
    EXPECT_INDEX(SupplierDeadlineRecord, kDueDateIndex, dueDate);
    EXPECT_INDEX(SupplierDeadlineRecord, kPartyDueKeyIndex, partyDueKey);
    EXPECT_INDEX(ChartEntryRecord, kDescriptionIndex, description);
    EXPECT_INDEX(ChartEntryRecord, kVatNumberIndex, vatNumber);
    EXPECT_INDEX(ChartEntryRecord, kEntryTypeIndex, entryType);
    EXPECT_INDEX(ChartEntryRecord, kFullCodeIndex, fullCode);
    EXPECT_INDEX(BankAccountRecord, kDescriptionIndex, description);
    EXPECT_INDEX(BankCashMovementRecord, kAccountIndex, accountId);
    EXPECT_INDEX(BankCashMovementRecord, kDateKeyIndex, dateKey);
    EXPECT_INDEX(BankCashMovementRecord, kAccountDateKeyIndex, accountDateKey);
    EXPECT_INDEX(VatCodeRecord, kCodeIndex, code);
    EXPECT_INDEX(FixedAssetRecord, kDescriptionIndex, assetDescription);
    EXPECT_INDEX(WithholdingTaxRecord, kEntryDateIndex, entryDate);
    EXPECT_INDEX(WithholdingTaxRecord, kSupplierIndex, supplierId);
    EXPECT_INDEX(WithholdingTaxRecord, kSupplierDateKeyIndex, supplierDateKey);
    EXPECT_INDEX(CompanyRecord, kNameIndex, companyName);
}

TEST(Records, TheThirteenVatBalancesKeepEveryBit) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    core::VatBalancesRecord balances;
    // Values that a detour through decimal text or a narrower type could alter: 0.1 + 0.2 is not
    // the double 0.3, and the last but one is the first double above 1. Very large, very small and
    // negative ones are there for the range and the sign.
    const double values[13] = {0.1,  -0.2, 1e-300, -1e300, 25.82, 1.0 / 3.0, -7.005,
                               0.0, 0.1 + 0.2, 123456789.125, std::numeric_limits<double>::min(),
                               std::nextafter(1.0, 2.0), 99.99};
    // The balances are used from 1 to 12, so each takes the value one place before:
    // carriedBalances[1] is 0.1. The thirteenth value, values[12], goes to the previous year's
    // balance.
    for (int k = 1; k <= 12; ++k) balances.carriedBalances[k] = values[k - 1];
    balances.previousYearBalance = values[12];
    QTemporaryDir dir;
    const QString name = dir.path() + "/2024ABsi";
    ASSERT_EQ(core::store::CreateByName<core::VatBalancesRecord>(name), 0);
    const OwnHandle handle(name);
    ASSERT_EQ(handle.status(), 0);
    ASSERT_EQ(core::store::Store("1", balances, handle), 0);
    core::VatBalancesRecord read;
    ASSERT_EQ(ReadById("1", read, handle), 0);
    // The bytes are compared, not the numbers, as == would take 0.0 and -0.0 for equal.
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(std::memcmp(&read.carriedBalances[k], &values[k - 1], sizeof(double)), 0) << k;
    EXPECT_EQ(std::memcmp(&read.previousYearBalance, &values[12], sizeof(double)), 0);
}

// Decoding is all or nothing: a list of the wrong length or with a wrong type returns false and
// leaves the record as it was.
TEST(Records, AFieldListOfAnotherShapeLeavesTheRecordUnchanged) {
    core::CounterRecord counter;
    counter.counterValue = 41;
    EXPECT_FALSE(core::records::Decode(isam::Record{std::string("x")}, counter));
    // The right number of fields, but the first is a text where the counter's value needs a 32-bit
    // integer.
    EXPECT_FALSE(core::records::Decode(isam::Record{std::string("x"), std::string("y")}, counter));
    EXPECT_EQ(counter.counterValue, 41);
    EXPECT_TRUE(core::records::Decode(isam::Record{std::int32_t{42}, std::string("t")}, counter));
    EXPECT_EQ(counter.counterValue, 42);
    EXPECT_EQ(counter.counterText, "t");
}

// The plan is stored as one list per column, and a row is gathered from or spread over the same
// place in each of them.
TEST(Records, PlanRowsAreTheElementsOfTheColumns) {
    core::FixedAssetRecord asset;
    core::DepreciationPlanRow row;
    row.planYear = 2026;
    row.planBase = 1000;
    row.planTotalQuota = 200;
    row.planNote = "nota";
    row.planRegistered = 1;
    asset.SetPlanRow(60, row);
    EXPECT_EQ(asset.planYear[60], 2026);
    EXPECT_EQ(asset.planNote[60], "nota");
    EXPECT_EQ(asset.PlanRow(60).planTotalQuota, 200);
    // The row before stays at zero, so setting row 60 did not land one place off.
    EXPECT_EQ(asset.PlanRow(59).planYear, 0);
}

}  // namespace
