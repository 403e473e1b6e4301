// One read of a VAT register as a report makes it: the lines of a range (and of a period of
// the date index) with only the fields named, inside one snapshot of the register and of the
// archives the report looks its names up in; a failed open or read answered, and a failed
// read reported at the report's position only when it gives one. The read by row hands over
// the same lines, read alike.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dates.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/name_cache.h"
#include "core/store/register_read.h"
#include "core/store/register_rows.h"
#include "isam/sync_count.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/register_rows.h"

namespace {

namespace store = core::store;
using store::RegisterLine;
using store::RegisterReadEnd;
using store::VatRegister;

core::SalesVatRowRecord SaleLine(const QString& dateKey, const QString& account, double taxable,
                                 const QString& description = QStringLiteral("Vendita"),
                                 const QString& party = {}) {
    core::SalesVatRowRecord line;
    line.registrationMonth = dateKey.mid(4, 2);
    line.registerKey = dateKey;
    line.accountId = account;
    line.taxableAmount = taxable;
    line.description = description;
    line.customerId = party;
    return line;
}

void AddSale(RegisterRows& rows, const QString& dateKey, const QString& account, double taxable,
             const QString& description = QStringLiteral("Vendita"), const QString& party = {}) {
    ASSERT_EQ(rows.Add(SaleLine(dateKey, account, taxable, description, party)), 0);
}

// Every member of a line, as text: the lines of the two reads compare whole.
QStringList Members(const RegisterLine& l) {
    const auto n = [](double value) { return QString::number(value, 'f', 2); };
    return {l.month,
            l.orderKey,
            l.dateKey,
            l.registrationDate,
            l.documentId,
            l.documentNumber,
            l.documentDate,
            l.partyCode,
            l.description,
            n(l.taxable),
            l.vatCode,
            l.vatRate,
            n(l.vat),
            n(l.outsideVat),
            l.accountId,
            l.registrationNumber,
            n(l.withoutLineAccounts),
            n(l.earlierYearCreditNote)};
}
QStringList Members(const store::LineRow& l) {
    const auto t = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    return Members(RegisterLine{{},
                                t(l.month),
                                t(l.orderKey),
                                t(l.dateKey),
                                t(l.registrationDate),
                                t(l.documentId),
                                t(l.documentNumber),
                                t(l.documentDate),
                                t(l.partyCode),
                                t(l.description),
                                l.taxable,
                                t(l.vatCode),
                                t(l.vatRate),
                                l.vat,
                                l.outsideVat,
                                t(l.accountId),
                                t(l.registrationNumber),
                                l.withoutLineAccounts,
                                l.earlierYearCreditNote});
}

// A read's lines decoded into records, as ForEachLine's scan hands them over, within the read's
// own open, snapshot, choice of order and report: the reference the read by row is held to.
template <class Visit>
RegisterReadEnd ReadByRecord(const store::RegisterRead& read, Visit&& visit) {
    const store::LineVisit lines = store::detail::AsLineVisit(visit);
    return store::detail::ReadRegisterWith(read, [&](store::LineOrder order,
                                                     const store::KeyRange& range,
                                                     const store::AlsoInRange* also) {
        return store::detail::ScanLines(read.vatRegister, order, range, read.fields, lines, also);
    });
}

// What a read handed over: its end, its lines and which order it read, by record and by row.
struct Seen {
    RegisterReadEnd end = RegisterReadEnd::Failed;
    std::vector<QStringList> lines;
    bool byDate = false;
};
Seen ByRecord(store::RegisterRead read, std::size_t stopAfter = 0) {
    Seen seen;
    if (read.period) read.byDate = &seen.byDate;
    seen.end = ReadByRecord(read, [&](const RegisterLine& line) {
        seen.lines.push_back(Members(line));
        return stopAfter == 0 || seen.lines.size() < stopAfter;
    });
    return seen;
}
Seen ByRow(store::RegisterRead read, std::size_t stopAfter = 0) {
    Seen seen;
    if (read.period) read.byDate = &seen.byDate;
    seen.end = store::ReadRegisterRows(read, [&](const store::LineRow& line) {
        seen.lines.push_back(Members(line));
        return stopAfter == 0 || seen.lines.size() < stopAfter;
    });
    return seen;
}

class StoreRegisterRead : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    void Sale(const QString& dateKey, const QString& account, double taxable,
              const QString& description = QStringLiteral("Vendita"), const QString& party = {}) {
        AddSale(rows, dateKey, account, taxable, description, party);
    }

    // The sales of `account` in `period` read with the index left to the read's choice, which
    // it tells in `byDate`, with the most lines it can give in `atMost`.
    template <typename Visit>
    RegisterReadEnd ReadAccountInPeriod(const char* account, const store::KeyRange& period,
                                        const store::LineFields& fields, bool& byDate,
                                        std::int64_t& atMost, Visit&& visit) {
        return ReadByRecord({.vatRegister = VatRegister::Sales,
                             .order = store::LineOrder::Account,
                             .range = store::KeyRange::Prefix(account),
                             .period = period,
                             .fields = &fields,
                             .readPosition = 4242,
                             .byDate = &byDate,
                             .linesAtMost = &atMost},
                            std::forward<Visit>(visit));
    }

    DataDirFixture data;
    RegisterRows rows;
    MessageRecorder messages;
};

TEST_F(StoreRegisterRead, ReadsTheAccountsLinesOfThePeriodWithTheFieldsNamed) {
    Sale("20240105", "00070", 100);
    Sale("20240210", "00070", 200);
    Sale("20240215", "00071", 400);
    Sale("20240301", "00070", 300);
    Sale("20240401", "00070", 500);
    static const store::LineFields kFields(&RegisterLine::accountId, &RegisterLine::taxable);
    const store::RegisterRead read{.vatRegister = VatRegister::Sales,
                                   .order = store::LineOrder::Account,
                                   .range = store::KeyRange::Prefix("00070"),
                                   .period = store::KeyRange{"20240201", "202403"},
                                   .fields = &kFields,
                                   .lookups = {store::Archive::Chart},
                                   .readPosition = 4242};
    std::vector<double> taxables;
    EXPECT_EQ(ReadByRecord(read,
                           [&](const RegisterLine& line) {
                               EXPECT_EQ(line.accountId, "00070");
                               EXPECT_EQ(line.description, "") << "not named";
                               taxables.push_back(line.taxable);
                           }),
              RegisterReadEnd::Read);
    EXPECT_EQ(taxables, (std::vector<double>{200, 300}));

    // A visit that stops the read ends it as read.
    taxables.clear();
    EXPECT_EQ(ReadByRecord(read,
                           [&](const RegisterLine& line) {
                               taxables.push_back(line.taxable);
                               return false;
                           }),
              RegisterReadEnd::Read);
    EXPECT_EQ(taxables, (std::vector<double>{200}));
    EXPECT_TRUE(messages.shown.empty());
}

// Asked to, the read takes the period on the date index when it holds fewer lines than the
// range, keeping to the range's lines, and says so: its lines then come in date order; the
// range's own order otherwise (here the order the lines were written).
TEST_F(StoreRegisterRead, ReadsThePeriodByDateWhenItHoldsFewerLinesThanTheRange) {
    Sale("20240105", "00070", 100);
    Sale("20240301", "00070", 300);
    Sale("20240210", "00070", 200);
    Sale("20240215", "00071", 400);
    Sale("20240401", "00070", 500);
    Sale("20240501", "00070", 600);
    static const store::LineFields kFields(&RegisterLine::accountId, &RegisterLine::taxable);
    const struct {
        const char* account;
        store::KeyRange period;
        bool byDate;
        std::vector<double> taxables;
        std::int64_t atMost;  // an account of few lines: its count
    } cases[] = {
        {"00070", {"20240201", "202403"}, true, {200, 300}, 5},  // 3 lines against 5
        {"00071", {"20240201", "202403"}, false, {400}, 1},      // 3 against 1
        {"00070", {"20240101", "202405"}, false, {100, 300, 200, 500, 600}, 5},  // 6 against 5
        {"00072", {"20240101", "202412"}, false, {}, 0},
        {"00070", {"20240601", "202412"}, true, {}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + (" " + c.period.from.toStdString()));
        bool byDate = !c.byDate;
        std::int64_t atMost = -2;
        std::vector<double> taxables;
        EXPECT_EQ(ReadAccountInPeriod(c.account, c.period, kFields, byDate, atMost,
                                      [&](const RegisterLine& line) {
                                          EXPECT_EQ(byDate, c.byDate) << "told before the lines";
                                          EXPECT_EQ(atMost, c.atMost) << "told before the lines";
                                          EXPECT_EQ(line.accountId, c.account);
                                          taxables.push_back(line.taxable);
                                      }),
                  RegisterReadEnd::Read);
        EXPECT_EQ(byDate, c.byDate);
        EXPECT_EQ(atMost, c.atMost);
        EXPECT_EQ(taxables, c.taxables);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// With an account of many lines (a thousand and more) the period is read by date as long as it
// holds no more than twice the account's lines; either way the same lines come, in date order
// (here the lines of each account are written in date order).
TEST_F(StoreRegisterRead, ReadsThePeriodByDateUpToTwiceTheLinesOfALongRange) {
    const struct {
        const char* account;
        int month;
        int lines;
    } written[] = {{"00070", 1, 1100}, {"00071", 2, 1100}, {"00072", 3, 400}};
    {
        // Written in one batch on a handle of the test's own.
        const OwnHandle sales(core::YearArchiveName("iv"));
        ASSERT_TRUE(sales.opened());
        isam::Batch batch(sales.handle());
        int id = 0;
        for (const auto& w : written) {
            for (int n = 0; n < w.lines; ++n) {
                const QString day = QStringLiteral("2024%1%2")
                                        .arg(w.month, 2, 10, QLatin1Char('0'))
                                        .arg(1 + n * 28 / w.lines, 2, 10, QLatin1Char('0'));
                ASSERT_EQ(core::store::Add(QStringLiteral(" %1").arg(++id, 7, 10, QLatin1Char('0')),
                                           SaleLine(day, w.account, n), sales),
                          0);
            }
        }
        ASSERT_EQ(batch.Commit(), 0);
    }
    static const store::LineFields kFields(&RegisterLine::accountId, &RegisterLine::orderKey,
                                           &RegisterLine::taxable);
    const struct {
        const char* account;
        store::KeyRange period;
        bool byDate;
        int lines;
        std::int64_t atMost;  // the period's count, or half of it when the account holds fewer
    } cases[] = {
        {"00070", {"20240101", "202402"}, true, 1100, 2200},   // 2200 lines against 1100
        {"00070", {"20240101", "202403"}, false, 1100, 1300},  // 2600 against 1100
        {"00071", {"20240201", "202402"}, true, 1100, 1100},   // as many
        {"00070", {"20240301", "202403"}, true, 0, 400},       // 400 against 1100
        {"00072", {"20240301", "202403"}, false, 400, 400},    // as many, an account of few lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + (" " + c.period.last.toStdString()));
        bool byDate = !c.byDate;
        std::int64_t atMost = -2;
        int lines = 0;
        QString lastKey;
        EXPECT_EQ(ReadAccountInPeriod(c.account, c.period, kFields, byDate, atMost,
                                      [&](const RegisterLine& line) {
                                          EXPECT_EQ(line.accountId, c.account);
                                          EXPECT_FALSE(c.period.Before(line.orderKey));
                                          EXPECT_FALSE(c.period.After(line.orderKey));
                                          EXPECT_LE(lastKey, line.orderKey);
                                          EXPECT_EQ(line.taxable, lines);
                                          lastKey = line.orderKey;
                                          ++lines;
                                      }),
                  RegisterReadEnd::Read);
        EXPECT_EQ(byDate, c.byDate);
        EXPECT_EQ(atMost, c.atMost);
        EXPECT_EQ(lines, c.lines);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The read by row hands over the lines a read by record hands over, member by member, whatever
// the register, the order, the period and the fields named (here always the field of the index
// read, which the records' lines have named or not).
TEST_F(StoreRegisterRead, ReadsTheSameLinesByRow) {
    for (const auto& [day, account, number] : {std::tuple{"20240610", "00070", "00012"},
                                               {"20240305", "00071", "7"},
                                               {"20240611", "00070", "00013"},
                                               {"20240612", "00072", "00014"}}) {
        core::PurchaseVatRowRecord purchase;
        purchase.registrationMonth = QString::fromLatin1(day).mid(4, 2);
        purchase.registerKey = QString::fromLatin1(day) + number;
        purchase.registrationDate = core::KeyToDate(day);
        purchase.protocol = number;
        purchase.documentNumber = QStringLiteral("F/%1").arg(number);
        purchase.documentDate = QStringLiteral("01/06/2024");
        purchase.supplierId = QStringLiteral("00900");
        // Texts longer than the room a row keeps within, after shorter ones.
        purchase.description =
            QStringLiteral("Perché sì ") + QString(10 * std::strlen(number), QLatin1Char('x'));
        purchase.taxableAmount = 100.5;
        purchase.vatCode = QStringLiteral("22");
        purchase.vatRate = QStringLiteral(" 22");
        purchase.vatAmount = 22.11;
        purchase.nonVatAmount = 3;
        purchase.accountId = account;
        purchase.registrationNumber = QStringLiteral("R") + QString::fromLatin1(number);
        purchase.withoutLineAccounts = 4;
        purchase.earlierYearCreditNote = 5;
        ASSERT_EQ(rows.Add(purchase), 0);
        core::SalesVatRowRecord sale;
        sale.registrationMonth = purchase.registrationMonth;
        sale.registerKey = purchase.registerKey;
        sale.registrationDate = purchase.registrationDate;
        sale.documentNumber = number;
        sale.customerId = QStringLiteral("00901");
        sale.description = QStringLiteral("Città");
        sale.taxableAmount = -7.25;
        sale.vatCode = QStringLiteral("10");
        sale.accountId = account;
        ASSERT_EQ(rows.Add(sale), 0);
        core::ReceiptsVatRowRecord receipt;
        receipt.month = purchase.registrationMonth;
        receipt.dateKey = day;
        receipt.description = QStringLiteral("Incasso è");
        receipt.taxableAmount = 50;
        receipt.vatCode = QStringLiteral("04");
        receipt.vatRate = QStringLiteral(" 4");
        receipt.vatAmount = 2;
        receipt.outsideVatAmount = 1;
        receipt.accountId = account;
        receipt.registrationNumber = purchase.registrationNumber;
        ASSERT_EQ(rows.Add(receipt), 0);
    }
    using L = RegisterLine;
    static const store::LineFields kSome(&L::description, &L::vat, &L::dateKey);
    static const store::LineFields kAccount(&L::accountId, &L::orderKey, &L::taxable);
    const struct {
        const char* what;
        store::RegisterRead read;
        std::size_t stopAfter;
        std::size_t lines;
    } cases[] = {
        {"every field of a month", {.range = store::MonthPeriod("2024", 6)}, 0, 3},
        {"some fields of the year", {.range = {"2024", "2024"}, .fields = &kSome}, 0, 4},
        {"every line by account", {.order = store::LineOrder::Account}, 0, 4},
        {"stopped by the visit", {.range = store::MonthPeriod("2024", 6)}, 2, 2},
        {"an account's lines of a period, by date",
         {.order = store::LineOrder::Account,
          .range = store::KeyRange::Prefix("00070"),
          .period = store::MonthPeriod("2024", 6),
          .fields = &kAccount},
         0,
         2},
        {"an account's lines of a period, on its index",
         {.order = store::LineOrder::Account,
          .range = store::KeyRange::Prefix("00071"),
          .period = store::MonthsPeriod("2024", 1, 12),
          .fields = &kAccount},
         0,
         1},
    };
    for (const VatRegister vatRegister :
         {VatRegister::Purchases, VatRegister::Sales, VatRegister::Receipts}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what + (" " + std::to_string(static_cast<int>(vatRegister))));
            store::RegisterRead read = c.read;
            read.vatRegister = vatRegister;
            const Seen expected = ByRecord(read, c.stopAfter);
            const Seen seen = ByRow(read, c.stopAfter);
            EXPECT_EQ(seen.end, RegisterReadEnd::Read);
            EXPECT_EQ(seen.lines.size(), c.lines);
            EXPECT_EQ(seen.lines, expected.lines);
            EXPECT_EQ(seen.byDate, expected.byDate);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreRegisterRead, TheLookupsAreReadInTheRegistersSnapshot) {
    // The read transactions of a month read with each line's party looked up, with 3 and with
    // 43 lines of parties of their own.
    int written = 0;
    const auto transactions = [&](int count) {
        for (int n = written; n < written + count; ++n) {
            const QString party = QStringLiteral("%1").arg(600 + n, 5, 10, QLatin1Char('0'));
            AddChartEntry(party, QStringLiteral("Cliente %1").arg(n), "c", "00001");
            Sale(QStringLiteral("202406%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')), "00070", n,
                 QStringLiteral("Vendita"), party);
        }
        written += count;
        static const store::LineFields kFields(&RegisterLine::partyCode);
        store::NameCache names;
        int named = 0;
        isam::testing::StartReadTransactionCount();
        const RegisterReadEnd end = ReadByRecord(
            {.vatRegister = VatRegister::Sales,
             .range = store::MonthPeriod("2024", 6),
             .fields = &kFields,
             .lookups = {store::Archive::Chart},
             .readPosition = 4242},
            [&](const RegisterLine& line) { named += !names.ChartName(line.partyCode).isEmpty(); });
        isam::testing::StopReadTransactionCount();
        EXPECT_EQ(end, RegisterReadEnd::Read);
        EXPECT_EQ(named, written);
        return isam::testing::ReadTransactionCount();
    };
    const std::uint64_t small = transactions(3);
    const std::uint64_t large = transactions(40);
    EXPECT_EQ(small, large);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StoreRegisterReadFailure, IsAnsweredAndAFailedReadReportedOnlyWhereAPositionIsGiven) {
    struct Case {
        const char* name;
        bool missing;  // the register's files removed; otherwise a line of it unreadable
        std::optional<int> position;
        RegisterReadEnd end;
        int linesSeen;
        std::size_t shown;
        const char* text;  // in the last message shown, when one is
    };
    const Case cases[] = {
        {"missing register", true, 4242, RegisterReadEnd::NotOpened, 0, 2, "apertura file"},
        {"unreadable line, reported", false, 4242, RegisterReadEnd::Failed, 1, 1, "4242"},
        {"unreadable line, answered only", false, std::nullopt, RegisterReadEnd::Failed, 1, 0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDirFixture data;
        data.OpenSession("AB");
        RegisterRows rows;
        const QString archive = core::YearArchiveName("iv");
        if (c.missing) {
            for (const char* extension : {".ISD", ".ISM", ".ISF"})
                QFile::remove(archive + extension);
        } else {
            AddSale(rows, "20240601", "00070", 100);
            AddSale(rows, "20240602", "00070", 200, QString(20000, QLatin1Char('x')));
            AddSale(rows, "20240603", "00070", 300);
            testsupport::DamageOverflowPages(archive + ".ISD");
        }
        const store::RegisterRead read{.vatRegister = VatRegister::Sales,
                                       .range = store::MonthPeriod("2024", 6),
                                       .readPosition = c.position};
        for (const bool byRow : {false, true}) {
            SCOPED_TRACE(byRow ? "by row" : "by record");
            MessageRecorder messages;
            const Seen seen = byRow ? ByRow(read) : ByRecord(read);
            EXPECT_EQ(seen.end, c.end);
            EXPECT_EQ(seen.lines.size(), static_cast<std::size_t>(c.linesSeen));
            ASSERT_EQ(messages.shown.size(), c.shown);
            if (c.text) {
                EXPECT_TRUE(messages.shown.back().text.contains(c.text))
                    << messages.shown.back().text.toStdString();
            }
        }
    }
}

}  // namespace
