// The copy of the chart of accounts into another company whose chart is not started.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <utility>

#include "companies/chart_copy.h"
#include "companies/windows/chart_copy_window.h"
#include "core/archive_status.h"
#include "core/company_year_archives.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "core/store/record_locks.h"
#include "stopped_child.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// Copies a four-entry chart from the session's company into "AC" of the same year, both through
// the window and by calling CopyChartTo directly. SetUp fills the source and sets its counter; the
// tests then judge the outcome by the target's "pc" entries and its "conto" counter in "pr", which
// must change together. The stop tests build on the same fixture: they reset the target, run the
// copy in a child process, and compare that pair with its two permitted states, 0 entries with
// counter 50 or 4 entries with counter 54.
class ChartCopyTest : public YearsTest {
protected:
    void SetUp() override {
        const struct {
            const char* id;
            const char* description;
            const char* type;
        } entries[] = {{"00051", "Costi generali", "m"},
                       {"00052", "Cancelleria", "cc"},
                       {"00053", "Verdi Spa", "c"},
                       {"00054", "Neri Snc", "f"}};
        for (const auto& e : entries)
            ASSERT_EQ(core::store::Add(e.id, ChartEntry(e.description, e.type)), 0);
        // The counter matches the last id added, "00054", and differs from the target's 50, so a
        // copied counter can be told from an untouched one.
        SetCounter("conto", 54);
    }

    QString Target(const char* suffix) { return Archive(data().year(), "AC", suffix); }

    // The target's entries and its counter "conto".
    std::pair<int, int> TargetChart() {
        // Read as a pair so that one comparison catches entries without their counter, or a
        // counter without its entries.
        return {CountRecords<core::ChartEntryRecord>(Target("pc")),
                Counter(data().year(), "AC", "conto")};
    }

    // Chooses "Azienda AAAAAAAAA" and its year in the window.
    void ChooseTarget(COPIAPC& window) {
        const int index = window.Combo1->findText("Azienda AAAAAAAAA");
        // findText gives -1 for a missing name. The assertion leaves only this helper, so a
        // calling test would go on with no company chosen.
        ASSERT_GE(index, 0);
        window.Combo1->setCurrentIndex(index);
        // The handler is called directly, because it is what fills Combo2 with the chosen
        // company's years.
        window.Combo1Click();
    }
};

TEST_F(ChartCopyTest, TheWindowListsOtherCompaniesAndTheYearsOfTheChosenOne) {
    COPIAPC window;
    QStringList names;
    for (int i = 0; i < window.Combo1->count(); ++i) names << window.Combo1->itemText(i);
    EXPECT_EQ(names, QStringList{"Azienda AAAAAAAAA"});
    EXPECT_EQ(window.Combo1->currentIndex(), -1);
    ChooseTarget(window);
    EXPECT_EQ(window.Combo2->count(), 1);
    EXPECT_EQ(window.Combo2->currentText(), "2024");

    window.Check4->click();
    EXPECT_FALSE(window.Check1->isEnabled());
    EXPECT_FALSE(window.Check2->isEnabled());
    // Disabling the box must not clear its tick, so the choice is still there when Check4 is
    // clicked a second time.
    EXPECT_TRUE(window.Check1->isChecked());
    window.Check4->click();
    EXPECT_TRUE(window.Check2->isEnabled());
}

TEST_F(ChartCopyTest, AnUnstartedChartReceivesTheEntriesAndTheCounter) {
    COPIAPC window;
    ChooseTarget(window);
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.result(), QDialog::Accepted);

    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Target("pc")), 4);
    core::ChartEntryRecord customer;
    ASSERT_EQ(ReadFrom(Target("pc"), "00053", customer), 0);
    EXPECT_EQ(customer.description, "Verdi Spa");
    EXPECT_EQ(Counter(data().year(), "AC", "conto"), 54);
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
}

TEST_F(ChartCopyTest, WithoutCustomersAndSuppliersOnlyMastersAndAccountsGo) {
    // With only the first flag set, types "m" and "cc" go across while "c" and "f" stay behind.
    // The counter still becomes 54, although the highest id copied is "00052".
    EXPECT_EQ(CopyChartTo("AC", data().year(), {true, false, false}), ChartCopyResult::Copied);
    core::ChartEntryRecord entry;
    EXPECT_EQ(ReadFrom(Target("pc"), "00051", entry), 0);
    EXPECT_EQ(ReadFrom(Target("pc"), "00052", entry), 0);
    EXPECT_NE(ReadFrom(Target("pc"), "00053", entry), 0);
    EXPECT_NE(ReadFrom(Target("pc"), "00054", entry), 0);
    EXPECT_EQ(Counter(data().year(), "AC", "conto"), 54);
}

TEST_F(ChartCopyTest, AnIdTheTargetHoldsIsLeftOutAndTheRestIsCopied) {
    // The target's own "00052" clashes with a source id. The count of 4 below is this entry plus
    // the three others copied, and its description shows that it was not overwritten.
    ASSERT_EQ(WriteTo(Target("pc"), "00052", ChartEntry("Voce propria", "cc")), 0);
    EXPECT_EQ(CopyChartTo("AC", data().year(), {}), ChartCopyResult::Copied);
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Target("pc")), 4);
    core::ChartEntryRecord own;
    ASSERT_EQ(ReadFrom(Target("pc"), "00052", own), 0);
    EXPECT_EQ(own.description, "Voce propria");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChartCopyTest, TheTargetCounterDecides) {
    // The two cases sit on either side of the limit: 50 still counts as an unstarted chart, 51 is
    // already one too many.
    const struct {
        int conto;
        ChartCopyResult result;
        int entries;
    } cases[] = {{50, ChartCopyResult::Copied, 4}, {51, ChartCopyResult::Refused, 0}};
    for (const auto& c : cases) {
        // The chart is emptied for each case; otherwise the four entries copied in the first would
        // still be counted in the second, which expects 0.
        ASSERT_EQ(core::store::KillByName(Target("pc")), 0);
        ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(Target("pc")), 0);
        core::CounterRecord conto;
        conto.counterValue = c.conto;
        ASSERT_EQ(WriteTo(Target("pr"), "conto", conto), 0);
        EXPECT_EQ(CopyChartTo("AC", data().year(), {}), c.result) << c.conto;
        EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Target("pc")), c.entries) << c.conto;
    }

    // The counter is still 51 from the last case, so the window meets a refusal. It tells the user
    // and closes as accepted all the same.
    COPIAPC window;
    ChooseTarget(window);
    window.command1->click();
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Operazione non effettuabile"});
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(ChartCopyTest, NoTargetOrAnUnlistedChoiceCopiesNothing) {
    COPIAPC window;
    window.command1->click();  // nothing chosen
    ChooseTarget(window);
    window.Combo2->clear();    // a company without years
    window.command1->click();
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{"Archivi non presenti", "Archivi non presenti"}));
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Target("pc")), 0);

    EXPECT_EQ(CopyChartTo("AC", "2019", {}), ChartCopyResult::Missing);
    // The year exists here, so the answer is NotAsked and not Missing: without the first flag the
    // other two copy nothing.
    EXPECT_EQ(CopyChartTo("AC", data().year(), {false, true, true}), ChartCopyResult::NotAsked);
    EXPECT_EQ(CountRecords<core::ChartEntryRecord>(Target("pc")), 0);
}

TEST_F(ChartCopyTest, EachFailedWriteLeavesTheTargetAsItWas) {
    FailEachWriteKeeping(
        6,  // four entries, the counter and the commit
        [&] { return CopyChartTo("AC", data().year(), {}) == ChartCopyResult::Copied; },
        [&] { return TargetChart(); }, messages);
    // The sweep ends with a copy that meets no fault, so the target is whole by now.
    EXPECT_EQ(TargetChart(), std::make_pair(4, 54));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChartCopyTest, ATargetCounterHeldElsewhereIsWaitedForThenNothingIsCopied) {
    using namespace std::chrono_literals;
    // A short limit keeps the test quick, since the copy below has to wait it out in full.
    core::SetLockWaitLimit(60ms);
    {
        const OwnHandle otherWorkstation(Target("pr"));
        // Only the counter's record is locked, yet no entry may be written either: the pair
        // checked below stays at 0 and 50.
        ASSERT_EQ(core::store::TryLock(otherWorkstation, "conto"), 0);
        COPIAPC window;
        ChooseTarget(window);
        window.command1->click();
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{core::ArchiveInUseText(data().year() + "ACpr")});
        EXPECT_NE(window.result(), QDialog::Accepted) << "the window keeps the choice";
        EXPECT_EQ(TargetChart(), std::make_pair(0, 50));
    }
    // The other handle is gone with its block, and the longer limit keeps the short one from
    // deciding this copy.
    core::SetLockWaitLimit(10000ms);
    EXPECT_EQ(CopyChartTo("AC", data().year(), {}), ChartCopyResult::Copied);
    EXPECT_EQ(TargetChart(), std::make_pair(4, 54));
}

// The copy as another workstation makes it, stopped at each of its disk calls in turn (or cut
// by the power at each of its syncs): the target has the whole copy, entries and counter, or
// nothing of it, and the copy asked again ends whole.
class ChartCopyStopsTest : public ChartCopyTest {
protected:
    // Stops the copy at call 1, then 2, and so on, each time from a fresh target, until a run ends
    // without reaching its call. Under CutPower n counts syncs instead of library calls.
    void EveryStop(isam::test::AtCall what) {
        const char* stop = StopName(what);
        const auto copy = [&] {
            return static_cast<std::int32_t>(CopyChartTo("AC", data().year(), {}));
        };
        // An earlier round may have left a whole copy, whose counter of 54 would make the next one
        // refused. Both the chart and the counter are therefore put back.
        const auto unstarted = [&] {
            ASSERT_EQ(core::store::KillByName(Target("pc")), 0);
            ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(Target("pc")), 0);
            core::CounterRecord conto;
            conto.counterValue = core::kNewCompanyChartCounter;
            ASSERT_EQ(WriteTo(Target("pr"), "conto", conto), 0);
        };
        int calls = 0, whole = 0;
        // The loop has no bound of its own; it ends only through the run that is not hit.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(::testing::Message() << stop << ", " << n);
            unstarted();
            bool hit = false;
            const std::int32_t result = RunStopped(Calls::Library, n, what, &hit, copy);
            const auto target = TargetChart();
            if (target == std::make_pair(4, 54)) {
                if (hit) ++whole;
                // A child killed after the commit leaves a whole copy but sends no answer, so
                // kGone is as valid here as Copied.
                EXPECT_TRUE(result == ChildProcess::kGone ||
                            result == static_cast<std::int32_t>(ChartCopyResult::Copied))
                    << "a whole copy is never answered failed";
            } else {
                EXPECT_EQ(target, std::make_pair(0, 50)) << "nothing of the copy";
                EXPECT_NE(result, static_cast<std::int32_t>(ChartCopyResult::Copied));
                // The user asks again.
                EXPECT_EQ(CopyChartTo("AC", data().year(), {}), ChartCopyResult::Copied);
                EXPECT_EQ(TargetChart(), std::make_pair(4, 54)) << "the copy asked again";
            }
            ExpectNoOlderState(messages);
            // The child is a separate process and its messages do not reach this recorder; what is
            // checked is the parent's own work.
            EXPECT_TRUE(messages.shown.empty());
            messages.shown.clear();
            if (!hit) {
                EXPECT_EQ(result, static_cast<std::int32_t>(ChartCopyResult::Copied));
                // The run that was not hit made fewer than n calls: if n is 13, the copy makes 12.
                calls = n - 1;
                break;
            }
        }
        // Guards against a sweep that ends too early and so tests nothing; syncs are far fewer
        // than library calls, hence the lower limit.
        EXPECT_GT(calls, what == isam::test::AtCall::CutPower ? 2 : 10)
            << stop << ": a batch over two archives";
        if (what == isam::test::AtCall::KillAfterDoing ||
            what == isam::test::AtCall::CutPower) {
            // Some stop must fall after the copy has taken hold, or the whole-copy branch would
            // have been reached only by the unhit run.
            EXPECT_GT(whole, 0) << "stops after the commit point";
        }
    }
};

// Each way of stopping is a test of its own, so that they run side by side (tests/companies/
// CMakeLists.txt).
TEST_F(ChartCopyStopsTest, ACopyKilledAfterAnyDiskCallIsWholeOrAbsent) {
    EveryStop(isam::test::AtCall::KillAfterDoing);
}

TEST_F(ChartCopyStopsTest, ACopyWhoseDiskCallFailsIsWholeOrAbsent) {
    // The call takes effect but reports failure, so the copy must not answer failed when the
    // target turns out whole.
    EveryStop(isam::test::AtCall::FailAfterDoing);
}

TEST_F(ChartCopyStopsTest, ACopyWhoseDiskCallIsRefusedIsWholeOrAbsent) {
    EveryStop(isam::test::AtCall::Refuse);
}

TEST_F(ChartCopyStopsTest, ACopyCutByThePowerAtAnySyncIsWholeOrAbsent) {
    EveryStop(isam::test::AtCall::CutPower);
}

}  // namespace
