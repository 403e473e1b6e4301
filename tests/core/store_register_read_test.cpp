// One read of a VAT register as a report makes it: the lines of a range (and of a period of
// the date index) with only the fields named, inside one snapshot of the register and of the
// archives the report looks its names up in; a failed open or read answered, and a failed
// read reported at the report's position only when it gives one.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>
#include <vector>

#include "core/session.h"
#include "core/store/name_cache.h"
#include "core/store/register_read.h"
#include "isam/sync_count.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/register_rows.h"

namespace {

namespace store = core::store;
using store::RegisterLine;
using store::RegisterReadEnd;
using store::VatRegister;

void AddSale(RegisterRows& rows, const QString& dateKey, const QString& account, double taxable,
             const QString& description = QStringLiteral("Vendita"), const QString& party = {}) {
    core::SalesVatRowRecord line;
    line.registrationMonth = dateKey.mid(4, 2);
    line.registerKey = dateKey;
    line.accountId = account;
    line.taxableAmount = taxable;
    line.description = description;
    line.customerId = party;
    ASSERT_EQ(rows.Add(line), 0);
}

class StoreRegisterRead : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    void Sale(const QString& dateKey, const QString& account, double taxable,
              const QString& description = QStringLiteral("Vendita"), const QString& party = {}) {
        AddSale(rows, dateKey, account, taxable, description, party);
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
    EXPECT_EQ(store::ReadRegister(read,
                                  [&](const RegisterLine& line) {
                                      EXPECT_EQ(line.accountId, "00070");
                                      EXPECT_EQ(line.description, "") << "not named";
                                      taxables.push_back(line.taxable);
                                  }),
              RegisterReadEnd::Read);
    EXPECT_EQ(taxables, (std::vector<double>{200, 300}));

    // A visit that stops the read ends it as read.
    taxables.clear();
    EXPECT_EQ(store::ReadRegister(read,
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
    } cases[] = {
        {"00070", {"20240201", "202403"}, true, {200, 300}},                  // 3 lines against 5
        {"00071", {"20240201", "202403"}, false, {400}},                      // 3 against 1
        {"00070", {"20240101", "202405"}, false, {100, 300, 200, 500, 600}},  // 6 against 5
        {"00072", {"20240101", "202412"}, false, {}},
        {"00070", {"20240601", "202412"}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account + (" " + c.period.from.toStdString()));
        bool byDate = !c.byDate;
        std::vector<double> taxables;
        EXPECT_EQ(store::ReadRegister({.vatRegister = VatRegister::Sales,
                                       .order = store::LineOrder::Account,
                                       .range = store::KeyRange::Prefix(c.account),
                                       .period = c.period,
                                       .fields = &kFields,
                                       .readPosition = 4242,
                                       .byDate = &byDate},
                                      [&](const RegisterLine& line) {
                                          EXPECT_EQ(byDate, c.byDate) << "told before the lines";
                                          EXPECT_EQ(line.accountId, c.account);
                                          taxables.push_back(line.taxable);
                                      }),
                  RegisterReadEnd::Read);
        EXPECT_EQ(byDate, c.byDate);
        EXPECT_EQ(taxables, c.taxables);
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
        const RegisterReadEnd end = store::ReadRegister(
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
        MessageRecorder messages;
        int seen = 0;
        const RegisterReadEnd end = store::ReadRegister({.vatRegister = VatRegister::Sales,
                                                         .range = store::MonthPeriod("2024", 6),
                                                         .readPosition = c.position},
                                                        [&](const RegisterLine&) { ++seen; });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(seen, c.linesSeen);
        ASSERT_EQ(messages.shown.size(), c.shown);
        if (c.text) {
            EXPECT_TRUE(messages.shown.back().text.contains(c.text))
                << messages.shown.back().text.toStdString();
        }
    }
}

}  // namespace
