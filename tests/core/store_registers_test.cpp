// The three VAT registers behind one enum: a period's lines as the register prints read them
// (the year on the date index, the month's lines kept), the lines of a registration, the lines
// of an account, and a line added under a key drawn from "iv".
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "core/counters.h"
#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "core/store/document_lines.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/store/register_lines.h"
#include "core/store/vat_registers.h"
#include "isam/isam.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/register_rows.h"

namespace {

namespace store = core::store;
using store::VatRegister;

// One line of each register per (month, day, number), written in no particular order.
struct Written {
    int month;
    int day;
    // Becomes the purchase's protocol and the sale's document number, and the tail of their
    // register key; the receipt has no field for it.
    const char* number;
    const char* account;
};
// The tests count rows from 1 in this order, so inserting or moving one shifts expected sums and
// ids. June is rows 1, 3, 5, 6 and 7, bordered by 31 May and 1 July. Rows 5 and 6 share both date
// and number, so their sales and purchase register keys are equal and a date scan has a tie to
// order.
constexpr Written kWritten[] = {
    {6, 15, "00003", "00070"}, {5, 31, "00001", "00071"}, {6, 1, "00002", "00070"},
    {7, 1, "00005", "00070"},  {6, 30, "00004", "00071"}, {6, 30, "00004", "00070"},
    {6, 30, "00001", "00070"}, {12, 31, "00009", "00072"}, {1, 2, "00007", "00070"},
};

QString Date(const Written& w) {
    // The first arg fills %1 with the day and the second fills %2 with the month, both padded to
    // two digits: row 2 gives 31/05/2024.
    return QStringLiteral("%1/%2/2024").arg(w.day, 2, 10, QLatin1Char('0')).arg(w.month, 2, 10, QLatin1Char('0'));
}
QString DateKey(const Written& w) {
    // Year, month, day without separators, so that comparing the texts compares the dates: row 2
    // gives 20240531, which sorts before 20240601.
    return QStringLiteral("2024%1%2").arg(w.month, 2, 10, QLatin1Char('0')).arg(w.day, 2, 10, QLatin1Char('0'));
}
QString Month(const Written& w) { return QStringLiteral("%1").arg(w.month, 2, 10, QLatin1Char('0')); }

// Each test starts from the nine rows of kWritten, stored once in each of the three registers. The
// row's position n is the seed of the amounts, so an expected total can be worked out from the row
// numbers alone.
class StoreRegisters : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        int n = 0;
        // A purchase, a sale and a receipt are added in turn for each row, and the tests rely on
        // that order: the keys run on across the registers, so row n's sale gets key 3n - 1.
        for (const Written& w : kWritten) {
            ++n;
            // Spreads the rows over four registrations, padded to eight digits. Rows 1, 5 and 9
            // fall on 00000101, rows 4 and 8 on 00000100, so a registration has several lines that
            // are not neighbours.
            const QString registration = QStringLiteral("%1").arg(100 + n % 4, 8, 10, QLatin1Char('0'));
            core::PurchaseVatRowRecord purchase;
            purchase.registrationMonth = Month(w);
            purchase.protocol = w.number;
            purchase.registrationDate = Date(w);
            // Date and number together, 2024061500003 for row 1. Such a key is longer than the day
            // it starts with and sorts after the bare 20240615, so a period has to take in the
            // longer keys of its last day too.
            purchase.registerKey = DateKey(w) + w.number;
            purchase.accountId = w.account;
            purchase.taxableAmount = n;
            purchase.registrationNumber = registration;
            FillOthers(purchase, n);
            purchase.supplierId = QStringLiteral("0010%1").arg(n);
            // A failed assertion here leaves SetUp at once, and googletest then skips the test
            // body, so no test runs on half the rows.
            ASSERT_EQ(rows.Add(purchase), 0);
            core::SalesVatRowRecord sale;
            sale.registrationMonth = Month(w);
            sale.documentNumber = w.number;
            sale.registrationDate = Date(w);
            sale.registerKey = DateKey(w) + w.number;
            sale.accountId = w.account;
            sale.taxableAmount = n;
            sale.registrationNumber = registration;
            FillOthers(sale, n);
            sale.customerId = QStringLiteral("0020%1").arg(n);
            ASSERT_EQ(rows.Add(sale), 0);
            core::ReceiptsVatRowRecord receipt;
            receipt.month = Month(w);
            // The receipt's date key is the bare day, without a number: the three rows of 30 June
            // share the key 20240630. No separate registration date is written either.
            receipt.dateKey = DateKey(w);
            receipt.accountId = w.account;
            receipt.taxableAmount = n;
            receipt.registrationNumber = registration;
            receipt.description = QStringLiteral("Corrispettivi %1").arg(n);
            receipt.vatCode = QStringLiteral("%1").arg(n);
            receipt.vatRate = QStringLiteral(" %1").arg(n);
            receipt.vatAmount = n / 10.0;
            receipt.outsideVatAmount = n * 3;
            ASSERT_EQ(rows.Add(receipt), 0);
        }
    }

    // The fields of a purchase or sales line that the tests of the line view look at.
    template <class Row>
    static void FillOthers(Row& row, int n) {
        // The texts and amounts differ from row to row, and the amounts of one row use different
        // factors (n / 10, 3n, 5n, 7n), so a value taken from the wrong row or the wrong field
        // shows up in a comparison.
        row.documentDate = QStringLiteral("0%1/01/2024").arg(n);
        row.description = QStringLiteral("Riga %1").arg(n);
        row.vatCode = QStringLiteral("%1").arg(n);
        row.vatRate = QStringLiteral(" %1").arg(n);
        row.vatAmount = n / 10.0;
        row.nonVatAmount = n * 3;
        row.withoutLineAccounts = n * 5;
        row.earlierYearCreditNote = n * 7;
        // A sale's document number already holds the row's number and is part of what the tests
        // look up, so it must not be overwritten. A purchase keeps that number as its protocol and
        // gets a document number of its own here.
        if constexpr (std::is_same_v<Row, core::PurchaseVatRowRecord>)
            row.documentNumber = QStringLiteral("F%1").arg(n);
    }

    // The ids of the month as the register prints read them before the store: the whole year
    // on the date index, the lines of other months skipped.
    template <class Row, class MonthOf>
    static QStringList OldReader(std::int32_t handle, int dateIndex, const QString& month, MonthOf monthOf) {
        QStringList ids;
        // No range is passed, so the scan walks the entire index and the callback does the
        // choosing. The ids come out in index order, which is what the comparison with the store's
        // reader depends on.
        store::ForEachInOrder<Row>(
            dateIndex,
            [&](const Row& row, const QString& id) {
                if (monthOf(row) == month) ids << id;
            },
            handle);
        return ids;
    }
    static QStringList NewReader(VatRegister vatRegister, int month) {
        QStringList ids;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed scan the ids gathered so far are still returned.
        EXPECT_EQ(store::ForEachLine(vatRegister, store::MonthPeriod("2024", month),
                                     [&](const store::RegisterLine& line) { ids << line.id; }),
                  isam::kOk);
        return ids;
    }

    DataDirFixture data;
    RegisterRows rows;
    MessageRecorder messages;
};

TEST_F(StoreRegisters, AMonthGivesTheLinesTheOldReadersGaveInTheSameOrder) {
    const store::OpenArchives open({store::Archive::PurchaseVat, store::Archive::SalesVat,
                                    store::Archive::ReceiptsVat});
    ASSERT_TRUE(open.opened());
    // August has no rows, so both readers must agree on an empty list. January and December are
    // the ends of the year, and May and July hold the days right next to June.
    for (int month : {1, 5, 6, 7, 8, 12}) {
        SCOPED_TRACE(month);
        const QString m = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        // The number of the date index differs between the archives, 14, 13 and 2 here, and so
        // does the name of the month field, which is why both are passed in.
        const QStringList purchases = OldReader<core::PurchaseVatRowRecord>(
            core::store::Handle(core::store::Archive::PurchaseVat), 14, m,
            [](const auto& r) { return r.registrationMonth; });
        const QStringList sales = OldReader<core::SalesVatRowRecord>(
            core::store::Handle(core::store::Archive::SalesVat), 13, m,
            [](const auto& r) { return r.registrationMonth; });
        const QStringList receipts = OldReader<core::ReceiptsVatRowRecord>(
            core::store::Handle(core::store::Archive::ReceiptsVat), 2, m,
            [](const auto& r) { return r.month; });
        // Comparing the lists checks the order as well as the ids, including the order of lines
        // that share a date.
        EXPECT_EQ(NewReader(VatRegister::Purchases, month), purchases);
        EXPECT_EQ(NewReader(VatRegister::Sales, month), sales);
        EXPECT_EQ(NewReader(VatRegister::Receipts, month), receipts);
    }
    // Two readers that both found nothing would agree above. This pins a real count: rows 1, 3, 5,
    // 6 and 7.
    EXPECT_EQ(NewReader(VatRegister::Sales, 6).size(), 5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreRegisters, TheLineViewCarriesEachRegistersFields) {
    const store::OpenArchives open({store::Archive::PurchaseVat, store::Archive::ReceiptsVat});
    std::vector<store::RegisterLine> lines;
    store::ForEachLine(VatRegister::Purchases, store::MonthPeriod("2024", 5),
                       [&](const store::RegisterLine& line) { lines.push_back(line); });
    // Row 2 is the one row of May, so the values below are those of n = 2.
    ASSERT_EQ(lines.size(), 1u);
    // For a purchase the line's document id comes from the protocol, not from the F2 that
    // FillOthers stored as its document number.
    EXPECT_EQ(lines[0].documentId, "00001");
    EXPECT_EQ(lines[0].dateKey, "20240531");
    EXPECT_EQ(lines[0].registrationDate, "31/05/2024");
    EXPECT_EQ(lines[0].accountId, "00071");
    EXPECT_EQ(lines[0].taxable, 2);
    // The callback appends, so without this the purchase line would still be counted below.
    lines.clear();
    store::ForEachLine(VatRegister::Receipts, store::MonthPeriod("2024", 5),
                       [&](const store::RegisterLine& line) { lines.push_back(line); });
    ASSERT_EQ(lines.size(), 1u);
    // SetUp stored no such date in the receipt, just the key 20240531, so the view has to work it
    // out from the key.
    EXPECT_EQ(lines[0].registrationDate, "31/05/2024");
    EXPECT_EQ(lines[0].orderKey, "20240531");
}

// A RegisterLine member as text, for comparing lines member by member.
struct LineMember {
    const char* name;
    store::LineFields fields;  // this member alone
    std::function<QString(const store::RegisterLine&)> text;
};
// These two overloads let Member treat texts and amounts alike; the member's type picks one.
// QString::number keeps six significant digits, which is enough for the small amounts of the rows.
QString AsText(const QString& text) { return text; }
QString AsText(double amount) { return QString::number(amount); }
template <class T>
LineMember Member(const char* name, T store::RegisterLine::* member) {
    // The member pointer is captured by value, so the returned function stays usable after this
    // call ends. The same pointer gives both the field selection and the text, so the two cannot
    // name different members.
    return {name, store::LineFields(member), [member](const store::RegisterLine& line) { return AsText(line.*member); }};
}

// Every member of RegisterLine.
std::vector<LineMember> LineMembers() {
    using L = store::RegisterLine;
    // The order matters: a test below takes the entry at index 10 as the taxable amount. Add new
    // members at the end, or change that index with them.
    return {
        Member("id", &L::id),
        Member("month", &L::month),
        Member("orderKey", &L::orderKey),
        Member("dateKey", &L::dateKey),
        Member("registrationDate", &L::registrationDate),
        Member("documentId", &L::documentId),
        Member("documentNumber", &L::documentNumber),
        Member("documentDate", &L::documentDate),
        Member("partyCode", &L::partyCode),
        Member("description", &L::description),
        Member("taxable", &L::taxable),
        Member("vatCode", &L::vatCode),
        Member("vatRate", &L::vatRate),
        Member("vat", &L::vat),
        Member("outsideVat", &L::outsideVat),
        Member("accountId", &L::accountId),
        Member("registrationNumber", &L::registrationNumber),
        Member("withoutLineAccounts", &L::withoutLineAccounts),
        Member("earlierYearCreditNote", &L::earlierYearCreditNote),
    };
}

// The line view of the record of `id`, read on its own (a line without an id when there is
// no such record).
store::RegisterLine RecordLine(VatRegister vatRegister, const QString& id) {
    // Generic because a find returns a different type for each register's record, while the line
    // made from it has the same type for the three.
    const auto lineOf = [&](const auto& found) {
        store::RegisterLine line;
        if (!found) return line;
        line = store::LineOf(*found);
        // The view is made from the record alone, which does not carry its key, so the id is put
        // in by hand.
        line.id = id;
        return line;
    };
    switch (vatRegister) {
        case VatRegister::Purchases:
            return lineOf(store::FindId<core::PurchaseVatRowRecord>(id));
        case VatRegister::Sales:
            return lineOf(store::FindId<core::SalesVatRowRecord>(id));
        case VatRegister::Receipts:
            // Leaves the switch for the return below it, so the function ends in a return whatever
            // the value of the enum.
            break;
    }
    return lineOf(store::FindId<core::ReceiptsVatRowRecord>(id));
}

// Line after line, a scan hands over its record's own line view, whatever the lines before
// it held, and the lines kept from it stay as they were handed over.
TEST_F(StoreRegisters, EachLineOfAScanIsItsRecordsLine) {
    const store::OpenArchives open(
        {store::Archive::PurchaseVat, store::Archive::SalesVat, store::Archive::ReceiptsVat});
    ASSERT_TRUE(open.opened());
    const std::vector<LineMember> members = LineMembers();
    for (VatRegister vatRegister :
         {VatRegister::Purchases, VatRegister::Sales, VatRegister::Receipts}) {
        for (store::LineOrder order : {store::LineOrder::Date, store::LineOrder::Id}) {
            // The lines are copied during the scan and compared after it ends. A scan that reused
            // its line object and changed texts already handed over would be caught here, which
            // comparing inside the callback would miss.
            std::vector<store::RegisterLine> lines;
            ASSERT_EQ(
                store::ForEachLine(vatRegister, order, store::KeyRange{},
                                   [&](const store::RegisterLine& line) { lines.push_back(line); }),
                isam::kOk);
            // Without a minimum, a scan that delivered nothing would pass the loop below without a
            // single comparison. Nine rows were written to each register.
            ASSERT_GE(lines.size(), 6u);
            for (const store::RegisterLine& line : lines) {
                // Read by id through a find, a path separate from the scan, so a value left over
                // from the previous line cannot appear on both sides.
                const store::RegisterLine expected = RecordLine(vatRegister, line.id);
                for (const LineMember& member : members) {
                    EXPECT_EQ(member.text(line), member.text(expected))
                        << member.name << " of " << qPrintable(line.id) << " register "
                        << static_cast<int>(vatRegister) << " order " << static_cast<int>(order);
                }
            }
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Naming one member reads it as a scan of every field does, for each register; the members
// that come from other fields stay at their defaults.
TEST_F(StoreRegisters, ALineReadForSomeMembersHasThemAsTheWholeLineHasThem) {
    using L = store::RegisterLine;
    const std::vector<LineMember> members = LineMembers();
    const store::OpenArchives open({store::Archive::PurchaseVat, store::Archive::SalesVat,
                                    store::Archive::ReceiptsVat});
    ASSERT_TRUE(open.opened());
    // A null pointer for the fields selects the overload that reads the whole line, so both kinds
    // of read share the same range and the same collecting code.
    const auto read = [](VatRegister vatRegister, store::LineOrder order, const store::LineFields* fields) {
        std::vector<store::RegisterLine> lines;
        const auto keep = [&](const store::RegisterLine& line) { lines.push_back(line); };
        // By date the read is bounded to May to July, which holds rows 1 to 7, seven lines; by id
        // the empty range covers the nine. Both meet the minimum of six asked for below.
        const store::KeyRange range = order == store::LineOrder::Date ? store::MonthsPeriod("2024", 5, 7)
                                                                      : store::KeyRange{};
        const int status = fields ? store::ForEachLine(vatRegister, order, range, *fields, keep)
                                  : store::ForEachLine(vatRegister, order, range, keep);
        EXPECT_EQ(status, isam::kOk);
        return lines;
    };
    for (VatRegister vatRegister : {VatRegister::Purchases, VatRegister::Sales, VatRegister::Receipts}) {
        for (store::LineOrder order : {store::LineOrder::Date, store::LineOrder::Id}) {
            const std::vector<store::RegisterLine> whole = read(vatRegister, order, nullptr);
            ASSERT_GE(whole.size(), 6u);
            for (const LineMember& member : members) {
                SCOPED_TRACE(testing::Message() << member.name << " register " << static_cast<int>(vatRegister)
                                                << " order " << static_cast<int>(order));
                const std::vector<store::RegisterLine> some = read(vatRegister, order, &member.fields);
                // Fatal, because the loop below uses one index for both lists.
                ASSERT_EQ(some.size(), whole.size());
                for (std::size_t i = 0; i < whole.size(); ++i) {
                    EXPECT_EQ(member.text(some[i]), member.text(whole[i]));
                    // The id comes with a line even when the selection names some other member.
                    EXPECT_EQ(some[i].id, whole[i].id);
                }
            }
        }
    }
    // What was not named keeps its default; the date index's own field gives the keys.
    const std::vector<store::RegisterLine> lines = read(VatRegister::Sales, store::LineOrder::Date,
                                                        &members[10].fields);  // taxable
    ASSERT_FALSE(lines.empty());
    // The first line by date from May on is row 2, with a taxable amount of 2, so a zero would
    // mean that the named member was not read.
    EXPECT_NE(lines[0].taxable, 0);
    // This member was not named. It is filled because the scan runs on the date index, whose key
    // holds the date.
    EXPECT_EQ(lines[0].dateKey, "20240531");
    // isNull is stricter than isEmpty: a text that was read and found empty could pass isEmpty,
    // while a null one shows that the member was left untouched.
    EXPECT_TRUE(lines[0].description.isNull());
    EXPECT_TRUE(lines[0].documentId.isNull());
    EXPECT_EQ(lines[0].vat, 0);
    EXPECT_EQ(lines[0].earlierYearCreditNote, 0);
    const store::LineFields two(&L::vat, &L::partyCode);
    const std::vector<store::RegisterLine> purchases = read(VatRegister::Purchases, store::LineOrder::Id, &two);
    ASSERT_FALSE(purchases.empty());
    EXPECT_FALSE(purchases[0].partyCode.isEmpty());
    EXPECT_NE(purchases[0].vat, 0);
    EXPECT_EQ(purchases[0].taxable, 0);
    // In id order there is no date index to take the key from, so the order key stays at its
    // default.
    EXPECT_TRUE(purchases[0].orderKey.isNull());
}

TEST_F(StoreRegisters, AnAccountsLinesAndARegistrationsLines) {
    const store::OpenArchives open({store::Archive::SalesVat});
    double total = 0;
    store::ForEachLine(VatRegister::Sales, store::LineOrder::Account, store::KeyRange::Prefix("00071"),
                       [&](const store::RegisterLine& line) { total += line.taxable; });
    // Account 00071 has rows 2 and 5, and the taxable amount of a row is its number.
    EXPECT_EQ(total, 2 + 5);
    const store::RegistrationLines registration = store::LinesOfRegistration(VatRegister::Sales, "00000101");
    EXPECT_EQ(registration.status, isam::kOk);
    QStringList ids;
    for (const auto& line : registration.lines) ids << line.id;
    // The sales of rows 1, 5 and 9. With three records added per row, row n's sale has key 3n - 1:
    // 2, 14 and 26, written as a blank and seven digits.
    EXPECT_EQ(ids, (QStringList{" 0000002", " 0000014", " 0000026"}));
    // A registration without lines gives an empty list.
    EXPECT_TRUE(store::LinesOfRegistration(VatRegister::Sales, "00000999").lines.empty());
}

// An account's lines of a period: those of the account's lines, in the account's order,
// whose date lies in the period - in each register, for closed and open periods.
TEST_F(StoreRegisters, AnAccountsLinesOfAPeriodAreItsLinesOfThoseDates) {
    const store::OpenArchives open({store::Archive::PurchaseVat, store::Archive::SalesVat,
                                    store::Archive::ReceiptsVat});
    ASSERT_TRUE(open.opened());
    // The date key is needed by the filter that builds the expected ids, the taxable amount by the
    // sum at the end. The account is left out on purpose of the check below: it still has to
    // arrive, through the account index.
    static const store::LineFields kFields(&store::RegisterLine::dateKey, &store::RegisterLine::taxable);
    // The bounds fall on days that have rows (1, 15 and 30 June, 1 July), where a mistake of one
    // day would show. An empty text leaves that end open, and March has no rows, so its result
    // must be empty.
    const std::vector<store::KeyRange> periods = {
        store::MonthPeriod("2024", 6), {"20240601", "20240630"}, {"20240615", "20240701"},
        {"", "20240601"}, {"20240630", ""}, store::MonthPeriod("2024", 3)};
    for (const VatRegister vatRegister : {VatRegister::Purchases, VatRegister::Sales, VatRegister::Receipts}) {
        for (const QString account : {"00070", "00071"}) {
            const store::KeyRange accountRange = store::KeyRange::Prefix(account);
            for (const store::KeyRange& period : periods) {
                // The three texts go into one arg call, which fills them in a single pass, so a
                // text put in first is not searched for markers again.
                const QString what = QStringLiteral("register %1, account %2, period %3..%4")
                                         .arg(static_cast<int>(vatRegister)).arg(account, period.from, period.last);
                // The expected ids come from reading the account's lines without a period and
                // filtering them by date key, so they are in the account's order, not in date
                // order.
                QStringList expected;
                ASSERT_EQ(store::ForEachLine(vatRegister, store::LineOrder::Account, accountRange, kFields,
                                             [&](const store::RegisterLine& line) {
                                                 if (!period.Before(line.dateKey) && !period.After(line.dateKey))
                                                     expected << line.id;
                                             }),
                          isam::kOk);
                QStringList ids;
                ASSERT_EQ(store::ForEachLineOfPeriod(vatRegister, store::LineOrder::Account, accountRange, period,
                                                     kFields,
                                                     [&](const store::RegisterLine& line) {
                                                         // The account was not among the named fields, so its
                                                         // value here has to come from the key of the index
                                                         // being scanned.
                                                         EXPECT_EQ(line.accountId, account);
                                                         ids << line.id;
                                                     }),
                          isam::kOk);
                EXPECT_EQ(ids, expected) << what.toStdString();
            }
        }
    }
    // June's lines of account 00070 in the sales register, in the order written.
    double june = 0;
    store::ForEachLineOfPeriod(VatRegister::Sales, store::LineOrder::Account, store::KeyRange::Prefix("00070"),
                               store::MonthPeriod("2024", 6), kFields,
                               [&](const store::RegisterLine& line) { june += line.taxable; });
    // Row 5 is also in June but belongs to account 00071, and rows 4 and 9 of this account lie in
    // July and January.
    EXPECT_EQ(june, 1 + 3 + 6 + 7);
}

TEST_F(StoreRegisters, AnAddedLineTakesTheNextKeyOfIvAndReadsBackWhole) {
    // The counters are opened along with the register because the new line's key is drawn from the
    // counter iv.
    const store::OpenArchives open({store::Archive::Counters, store::Archive::ReceiptsVat});
    // The counter's next key is taken: the line goes under the one after it.
    core::CounterRecord counter;
    ASSERT_EQ(ReadById("iv", counter), 0);
    core::ReceiptsVatRowRecord taken;
    // Stored under an explicit key, so the counter does not move and its next key is already in
    // use. If the counter stood at 27, this record would take 28 and the added line would have to
    // go under 29.
    ASSERT_EQ(store::Add(core::BlankDigitsKey(counter.counterValue + 1), taken), 0);
    store::RegisterLine line;
    line.month = "03";
    // A receipt line is given its date through the order key; the other date members stay empty
    // and are not needed for the row.
    line.orderKey = "20240310";
    line.description = "Corrispettivi";
    line.taxable = 100;
    line.vatCode = "22";
    line.vatRate = " 22";
    line.vat = 22;
    line.accountId = "00070";
    line.registrationNumber = "00000500";
    const store::Added added = store::AddLine(VatRegister::Receipts, line);
    ASSERT_TRUE(added.added());
    // Uses the counter value read before the add, so plus 2 means one key was skipped.
    EXPECT_EQ(added.id, core::BlankDigitsKey(counter.counterValue + 2));
    const auto lines = store::LinesOfRegistration(VatRegister::Receipts, "00000500").lines;
    // The record that blocks the key has no registration number, so it does not turn up in this
    // list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, added.id);
    // The lines themselves would differ, since the one read back also has its id and values
    // derived from the record. Turning both into receipts rows and encoding them compares just
    // what is stored.
    EXPECT_TRUE(core::records::Encode(store::ReceiptsRowOf(lines[0])) ==
                core::records::Encode(store::ReceiptsRowOf(line)));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreRegisters, ALineFoundAndRemovedByItsId) {
    const store::OpenArchives open({store::Archive::PurchaseVat, store::Archive::ReceiptsVat});
    for (VatRegister vatRegister : {VatRegister::Purchases, VatRegister::Receipts}) {
        // The second line of registration 00000101 is row 5, which explains the taxable amount of
        // 5 below. The line in the middle is taken so that lines remain on both sides of it after
        // the removal.
        const QString id = store::LinesOfRegistration(vatRegister, "00000101").lines.at(1).id;
        const auto line = store::FindLine(vatRegister, id);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->id, id);
        EXPECT_EQ(line->registrationNumber, "00000101");
        EXPECT_EQ(line->taxable, 5);
        EXPECT_EQ(store::RemoveLine(vatRegister, id), isam::kOk);
        EXPECT_EQ(store::FindLine(vatRegister, id).status, isam::kNotFound);
        // Removing an id that is already gone reports not found rather than success, so a caller
        // can tell the two apart.
        EXPECT_EQ(store::RemoveLine(vatRegister, id), isam::kNotFound);
        // Rows 1 and 9 remain, so the removal also took the line out of the registration's index
        // and left its neighbours in place.
        EXPECT_EQ(store::LinesOfRegistration(vatRegister, "00000101").lines.size(), 2u);
    }
}

TEST_F(StoreRegisters, DocumentLinesTakeKeysOfDatiAndReadBackByTheirRegistration) {
    const store::OpenArchives open({store::Archive::Counters, store::Archive::DocumentLines});
    const store::Added first = store::AddDocumentLine({"00000007", "Merci", "100,00", "22", "22,00"});
    // A line of another registration, added between the two of 00000007. It uses up a key and must
    // be missing from the scan below; its VAT texts are empty, which is accepted.
    const store::Added other = store::AddDocumentLine({"00000008", "Servizi", "5,00", "", ""});
    const store::Added second = store::AddDocumentLine({"00000007", "Trasporti", "10,00", "22", "2,20"});
    ASSERT_TRUE(first.added() && other.added() && second.added());
    // Three adds take three consecutive keys, so the third is the first plus 2. The key starts
    // with blanks, which are trimmed before it is read as a number.
    EXPECT_EQ(second.id, core::BlankDigitsKey(first.id.trimmed().toInt() + 2));
    QStringList accounts;
    EXPECT_EQ(store::ForEachInRange<core::DocumentLineRecord>(
                  core::DocumentLineRecord::kRegistrationNumberIndex, store::KeyRange::Prefix("00000007"),
                  [&](const core::DocumentLineRecord& line) { accounts << line.accountText; }),
              isam::kOk);
    // Lines with the same registration number come back in the order they were added.
    EXPECT_EQ(accounts, (QStringList{"Merci", "Trasporti"}));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
