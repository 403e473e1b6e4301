// A report's read snapshot: a constant number of read transactions whatever the number of
// lines and names, and no message while it is held - the status checks made inside it are
// shown in order after it; and the vector registers left clean for the report's reads.
#include <gtest/gtest.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include <optional>

#include "core/archive_status.h"
#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/store/vat_registers.h"
#include "isam/sync_count.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/register_rows.h"

namespace {

namespace store = core::store;

// Whether the upper halves of the ymm registers are in use (bit 2 of what XGETBV answers with
// ECX=1), or nothing where the processor has no AVX or cannot tell.
std::optional<bool> UpperHalvesInUse() {
#if defined(__x86_64__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xd, 1, &a, &b, &c, &d) ||
        (a & (1u << 2)) == 0)
        return std::nullopt;
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;
#else
    return std::nullopt;
#endif
}

// Sets every bit of ymm15, as the toolkit's AVX code leaves its registers.
void UseUpperHalves() {
#if defined(__x86_64__)
    __asm__ volatile("vcmpps $15, %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}

class StoreSnapshot : public ::testing::Test {
protected:
    void SetUp() override { data.OpenSession("AB"); }

    // `count` more June sales lines, each of its own customer, then the month read with each
    // line's customer name and VAT code looked up; answers the read transactions it took.
    std::uint64_t MonthTransactions(int count) {
        for (int n = written_; n < written_ + count; ++n) {
            const QString party = QStringLiteral("%1").arg(500 + n, 5, 10, QLatin1Char('0'));
            AddChartEntry(party, QStringLiteral("Cliente %1").arg(n), "c", "00001");
            core::SalesVatRowRecord line;
            line.registrationMonth = "06";
            line.registerKey = QStringLiteral("202406%1%2").arg(1 + n % 28, 2, 10, QLatin1Char('0')).arg(n, 5, 10, QLatin1Char('0'));
            line.customerId = party;
            line.vatCode = "22";
            EXPECT_EQ(rows.Add(line), 0);
        }
        written_ += count;
        const store::OpenArchives open({store::Archive::SalesVat});
        isam::testing::StartReadTransactionCount();
        {
            const store::ReadSnapshot snapshot({store::Archive::SalesVat, store::Archive::Chart});
            store::NameCache names;
            int named = 0;
            EXPECT_EQ(store::ForEachLine(store::VatRegister::Sales, store::MonthPeriod("2024", 6),
                                         [&](const store::RegisterLine& line) {
                                             if (!names.ChartName(line.partyCode).isEmpty()) ++named;
                                         }),
                      isam::kOk);
            EXPECT_EQ(named, written_);
        }
        isam::testing::StopReadTransactionCount();
        return isam::testing::ReadTransactionCount();
    }

    DataDirFixture data;
    RegisterRows rows;
    MessageRecorder messages;
    int written_ = 0;
};

TEST_F(StoreSnapshot, AReportTakesTheSameReadTransactionsWhateverItsSize) {
    const std::uint64_t small = MonthTransactions(5);
    const std::uint64_t large = MonthTransactions(200);
    EXPECT_EQ(small, large);
    EXPECT_LE(large, 3u) << "one per archive";
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreSnapshot, TheChecksMadeInsideAreShownInOrderAfterIt) {
    {
        const store::ReadSnapshot snapshot({store::Archive::Chart, store::Archive::VatCodes});
        core::CheckStatus(isam::kNotFound, core::kOpRead, core::kArchiveVatCodes, 803);
        core::CheckStatus(isam::kOk, core::kOpRead, core::kArchiveVatCodes, 804);
        core::CheckStatus(isam::kDiskError, core::kOpRead, core::kArchiveSalesVat, 806);
        EXPECT_TRUE(messages.shown.empty()) << "no message while other workstations wait";
    }
    QStringList positions;
    for (const auto& shown : messages.shown)
        if (shown.text.startsWith("Errore:")) positions << shown.text.section("Posizione:", 1).trimmed();
    EXPECT_EQ(positions, (QStringList{"803", "806"}));
}

TEST_F(StoreSnapshot, AReportStartsWithTheVectorRegistersClean) {
    if (!UpperHalvesInUse().has_value()) GTEST_SKIP() << "the processor cannot tell";
    UseUpperHalves();
    if (!UpperHalvesInUse().value()) GTEST_SKIP() << "the processor does not track the state";
    const store::ReadSnapshot snapshot({store::Archive::Chart});
    EXPECT_FALSE(UpperHalvesInUse().value());
}

}  // namespace
