// A new company's creation, and the duplication of the company in use, stopped at any of
// their disk calls - the program killed after the call, or the call failing after it was done
// (a write refused before it is done is the fault loop's case, years_new_company_test.cpp) -
// in a forked child, as a workstation would be: a company the list holds always has its
// archives and records, an answer "failed" never leaves the slot holding the company, and
// what a stopped creation or duplication left in a free slot is never taken by the next one.
#include <QFileInfo>
#include <functional>

#include "companies/company_duplication.h"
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

    // Runs `operation` (a creation or a duplication, answering its result) in a child that
    // opens the session's archives on its own, counted, connections and stops at disk call `n`
    // as `what` says. Answers the result, or ChildProcess::kGone when the child was killed;
    // *hit whether call n came.
    template <class Operation>
    static std::int32_t RunInChild(int n, AtCall what, bool* hit, Operation operation) {
        ChildProcess child([&](ChildProcess& self) {
            const isam::test::DiskCallShim shim;
            for (const store::Archive archive :
                 {store::Archive::Companies, store::Archive::CompanyYear, store::Archive::Chart,
                  store::Archive::Counters}) {
                store::Handle(archive) = 0;  // the parent's connection is left alone
                store::OpenForSession(archive, 0);
            }
            isam::test::PlanDiskCall(n, what);
            const std::int32_t result = operation();
            const bool met = isam::test::DiskCallHit();
            isam::test::StopDiskCalls();
            self.Send(result);
            self.Send(met ? 1 : 0);
        });
        const std::int32_t result = child.Receive();
        *hit = result == ChildProcess::kGone || child.Receive() == 1;
        child.Wait();
        return result;
    }

    // Whether the slot holds no archive of a year or of the company: a super-journal the
    // library left beside one is finished by the library at the next open.
    static bool NoArchives(const QString& code, const QString& year) {
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "pr", "cc", "cx", "ra"})
            if (Exists(Archive(year, code, suffix))) return false;
        return !Exists(core::gDataDir + code + "ba");
    }

    // A way of making a company in a free slot: `run` makes the company named as given and
    // answers its result, `made` being the answer of success; `whole` tells whether a slot
    // holds all that the company should have.
    struct Making {
        std::function<std::int32_t(const QString& name)> run;
        std::int32_t made;
        std::function<bool(const QString& slot)> whole;
        QString year;  // of the archives made
    };

    // Runs `making` in a child stopped at each disk call in turn, as each case says, until a
    // run meets no more calls: a listed company is always whole and answered made (or the
    // child was killed), a free slot is never answered made and holds nothing after a failure
    // answered; then a last run takes the slot the stopped ones left and makes it whole.
    void EveryStop(const Making& making) {
        const struct {
            AtCall what;
            const char* name;
        } cases[] = {{AtCall::KillAfterDoing, "killed after the call"},
                     {AtCall::FailAfterDoing, "the call failing after it was done"}};
        for (const auto& c : cases) {
            int calls = 0, free = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE(::testing::Message() << c.name << ", disk call " << n);
                const QString slot = ChooseNewCompanySlot();
                ASSERT_FALSE(slot.isEmpty());
                const QString name = QStringLiteral("%1 %2").arg(c.name).arg(n);
                bool hit = false;
                const std::int32_t result =
                    RunInChild(n, c.what, &hit, [&] { return making.run(name); });
                const core::CompanyRecord company = Company(slot);
                if (company.companyName == name) {
                    EXPECT_TRUE(making.whole(slot)) << "a listed company has all it should";
                    EXPECT_TRUE(result == ChildProcess::kGone || result == making.made)
                        << "a failure is never answered for a listed company";
                } else {
                    ++free;
                    EXPECT_TRUE(company.companyName.isEmpty());
                    EXPECT_NE(result, making.made) << "a company answered made is listed";
                    if (result != ChildProcess::kGone) {
                        EXPECT_TRUE(NoArchives(slot, making.year))
                            << "a failure removes what it made";
                    }
                }
                if (!hit) {
                    EXPECT_EQ(result, making.made);
                    calls = n - 1;
                    break;
                }
            }
            EXPECT_GT(calls, 14) << c.name << ": more calls than archives";
            EXPECT_GT(free, 0) << c.name;
            EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
            const QString slot = ChooseNewCompanySlot();
            ASSERT_EQ(making.run(QStringLiteral("Ultima ") + c.name), making.made);
            EXPECT_EQ(Company(slot).companyName, QStringLiteral("Ultima ") + c.name);
            EXPECT_TRUE(making.whole(slot)) << c.name;
        }
    }
};

TEST_F(NewCompanyStopsTest, AStoppedCreationLeavesAWholeCompanyOrAFreeSlotItsNextCreationCleans) {
    EveryStop({.run = [](const QString& name) {
                   return static_cast<std::int32_t>(
                       CreateNewCompany(NewCompanyData{name, {}, {}, {}}, kYear));
               },
               .made = static_cast<std::int32_t>(NewCompanyResult::Created),
               .whole = [](const QString& slot) { return Whole(slot); },
               .year = kYear});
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

class DuplicationStopsTest : public NewCompanyStopsTest {
protected:
    void SetUp() override {
        ASSERT_EQ(store::Add("00051", ChartEntry("Costi generali", "m")), 0);
        SetCounter("conto", 51);
    }

    // Whether the slot holds a whole copy of the company in use: the archives it has, no
    // other, the chart entry and the counter it was given.
    bool WholeCopy(const QString& code) {
        const QString year = data().year();
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "pr", "cc", "cx", "ra"})
            if (Exists(Archive(year, "AB", suffix)) != Exists(Archive(year, code, suffix)))
                return false;
        if (Exists(core::gDataDir + "ABba") != Exists(core::gDataDir + code + "ba")) return false;
        core::ChartEntryRecord entry;
        return ReadFrom(Archive(year, code, "pc"), "00051", entry) == 0 &&
               entry.description == "Costi generali" && Counter(year, code, "conto") == 51;
    }
};

TEST_F(DuplicationStopsTest, AStoppedDuplicationLeavesAWholeCopyOrAFreeSlotItsNextOneCleans) {
    EveryStop({.run = [](const QString& name) {
                   return static_cast<std::int32_t>(DuplicateCompany(name));
               },
               .made = static_cast<std::int32_t>(DuplicationResult::Duplicated),
               .whole = [this](const QString& slot) { return WholeCopy(slot); },
               .year = data().year()});
}

TEST_F(DuplicationStopsTest, TheArchivesAFreeSlotHoldsAreRemovedBeforeTheCopy) {
    // Left by a creation or a duplication stopped before its slot was written: an archive
    // with a stray entry, and an archive of another year.
    ASSERT_EQ(store::CreateByName<core::ChartEntryRecord>(Archive(data().year(), "AD", "pc")), 0);
    ASSERT_EQ(WriteTo(Archive(data().year(), "AD", "pc"), "00099", ChartEntry("Resto", "c")), 0);
    ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(Archive("2021", "AD", "ct")), 0);

    QString code;
    ASSERT_EQ(DuplicateCompany(QStringLiteral("Copia"), &code), DuplicationResult::Duplicated);
    ASSERT_EQ(code, "AD");
    EXPECT_TRUE(WholeCopy(code));
    core::ChartEntryRecord entry;
    EXPECT_NE(ReadFrom(Archive(data().year(), "AD", "pc"), "00099", entry), 0);
    EXPECT_FALSE(Exists(Archive("2021", "AD", "ct")));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
