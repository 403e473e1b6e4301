// A new company's creation stopped at any of its disk calls - the program killed after the
// call, or the call failing after it was done (a write refused before it is done is the
// fault loop's case, years_new_company_test.cpp) - in a forked child, as a workstation would
// be: a company the list holds always has its archives and first records, an answer "failed"
// never leaves the slot holding the company, and what a stopped creation left in a free slot
// is never taken by the next creation.
#include <QFileInfo>

#include "companies/new_company.h"
#include "companies/slot_archives.h"
#include "core/company_year_archives.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/store/session_archives.h"
#include "isam/disk_calls.h"
#include "support/child_process.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

namespace store = core::store;
using isam::test::AtCall;

constexpr const char* kYear = "2023";

// The test's data folder on a memory file system where there is one: what is tested is a
// process killed or a disk call failing, never a power cut, and the creations' thousands of
// syncs cost nothing there. The folder for later tests is as it was.
class MemoryTempFolder {
protected:
    MemoryTempFolder() : before_(qgetenv("TMPDIR")) {
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
    }
    ~MemoryTempFolder() {
        if (before_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before_);
    }

private:
    QByteArray before_;
};

class NewCompanyStopsTest : private MemoryTempFolder, public YearsTest {
protected:
    // True when the slot's company has every archive of its first year, each with its first
    // records.
    static bool Whole(const QString& code) {
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx", "ra", "pr"})
            if (!Exists(Archive(kYear, code, suffix))) return false;
        if (!Exists(core::gDataDir + code + "ba")) return false;
        core::CompanyYearRecord companyYear;
        core::VatBalancesRecord balances;
        core::BankAccountRecord cash;
        if (ReadFrom(Archive(kYear, code, "ct"), "1", companyYear) != 0 ||
            ReadFrom(Archive(kYear, code, "si"), "1", balances) != 0 ||
            ReadFrom(Archive(kYear, code, "cc"), core::kCashAccountId, cash) != 0 ||
            cash.description != core::kCashAccountDescription)
            return false;
        for (const QString& key : core::NewCompanyCounterKeys()) {
            const int expected = key == "conto" ? core::kNewCompanyChartCounter : 0;
            if (Counter(kYear, code, key.toLatin1().constData()) != expected) return false;
        }
        return true;
    }

    // Creates the company `name` in a child that opens the session's archives on its own,
    // counted, connections and stops at disk call `n` as `what` says. Answers the result,
    // or ChildProcess::kGone when the child was killed; *hit whether call n came.
    static std::int32_t CreateInChild(const QString& name, int n, AtCall what, bool* hit) {
        ChildProcess child([&](ChildProcess& self) {
            const isam::test::DiskCallShim shim;
            for (const store::Archive archive :
                 {store::Archive::Companies, store::Archive::CompanyYear, store::Archive::Chart,
                  store::Archive::Counters}) {
                store::Handle(archive) = 0;  // the parent's connection is left alone
                store::OpenForSession(archive, 0);
            }
            NewCompanyData data;
            data.name = name;
            isam::test::PlanDiskCall(n, what);
            const NewCompanyResult result = CreateNewCompany(data, kYear);
            const bool met = isam::test::DiskCallHit();
            isam::test::StopDiskCalls();
            self.Send(static_cast<std::int32_t>(result));
            self.Send(met ? 1 : 0);
        });
        const std::int32_t result = child.Receive();
        *hit = result == ChildProcess::kGone || child.Receive() == 1;
        child.Wait();
        return result;
    }
};

TEST_F(NewCompanyStopsTest, AStoppedCreationLeavesAWholeCompanyOrAFreeSlotItsNextCreationCleans) {
    const struct {
        AtCall what;
        const char* name;
    } cases[] = {{AtCall::KillAfterDoing, "killed after the call"},
                 {AtCall::FailAfterDoing, "the call failing after it was done"}};
    for (const auto& c : cases) {
        int calls = 0, listed = 0, free = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << c.name << ", disk call " << n);
            const QString slot = ChooseNewCompanySlot();
            ASSERT_FALSE(slot.isEmpty());
            const QString name = QStringLiteral("%1 %2").arg(c.name).arg(n);
            bool hit = false;
            const std::int32_t result = CreateInChild(name, n, c.what, &hit);
            const core::CompanyRecord company = Company(slot);
            if (company.companyName == name) {
                ++listed;
                EXPECT_TRUE(Whole(slot)) << "a listed company has all its first records";
                EXPECT_NE(result, static_cast<std::int32_t>(NewCompanyResult::Failed))
                    << "a failure is never answered for a listed company";
            } else {
                ++free;
                EXPECT_TRUE(company.companyName.isEmpty());
                EXPECT_NE(result, static_cast<std::int32_t>(NewCompanyResult::Created))
                    << "a company answered created is listed";
            }
            if (!hit) {
                EXPECT_EQ(result, static_cast<std::int32_t>(NewCompanyResult::Created));
                calls = n - 1;
                break;
            }
        }
        EXPECT_GT(calls, 14) << c.name << ": more calls than archives";
        EXPECT_GT(free, 0) << c.name;
        // The company in use is as it was, and a last creation takes the slot that stopped
        // creations left, whatever they left there, and makes it whole.
        EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
        QString code;
        const QString slot = ChooseNewCompanySlot();
        ASSERT_EQ(CreateNewCompany(NewCompanyData{QStringLiteral("Ultima ") + c.name, {}, {}, {}},
                                   kYear, &code),
                  NewCompanyResult::Created);
        EXPECT_EQ(code, slot);
        EXPECT_TRUE(Whole(code)) << c.name;
    }
}

TEST_F(NewCompanyStopsTest, TheArchivesAFreeSlotHoldsAreRemovedBeforeItsCompanyIsMade) {
    // Left by a creation stopped before its slot was written: a "ct" without its record, a
    // "pr" without counters, a chart with an entry and an archive of another year.
    ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(Archive(kYear, "AD", "ct")), 0);
    ASSERT_EQ(store::CreateByName<core::CounterRecord>(Archive(kYear, "AD", "pr")), 0);
    ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(Archive(kYear, "AD", "pc")), 0);
    ASSERT_EQ(WriteTo(Archive(kYear, "AD", "pc"), "00051", ChartEntry("Resto", "c")), 0);
    ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(Archive("2021", "AD", "ct")), 0);
    EXPECT_EQ(SlotArchivesOnDisk("AD").size(), 4);
    EXPECT_TRUE(SlotArchivesOnDisk("AE").isEmpty());

    QString code;
    ASSERT_EQ(CreateNewCompany(NewCompanyData{QStringLiteral("Nuova"), {}, {}, {}}, kYear, &code),
              NewCompanyResult::Created);
    ASSERT_EQ(code, "AD");
    EXPECT_TRUE(Whole(code));
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Archive(kYear, "AD", "pc")), 0);
    EXPECT_FALSE(Exists(Archive("2021", "AD", "ct")));
    EXPECT_EQ(SlotArchivesOnDisk("AD").size(), 14);
    EXPECT_TRUE(messages.shown.empty());
    // The company in use and the other companies keep theirs.
    EXPECT_TRUE(Exists(Archive(data().year(), "AB", "pc")));
    EXPECT_TRUE(Exists(Archive(data().year(), "AC", "pc")));
}

}  // namespace
