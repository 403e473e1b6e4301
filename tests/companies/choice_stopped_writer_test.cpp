// SCELTA while another workstation is stopped at each sync of a save over the year of the
// company chosen - its journals and super-journal standing, its locks held: the listing of the
// company's years, which reads none of the save's archives, waits for nothing; the open of the
// year answers within the one bound of its waits, the window repainting meanwhile, and past the
// bound names the archive held, the company in use staying as it was; once the other
// workstation goes on, its save is whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <chrono>

#include "companies/windows/company_choice_window.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "isam/isam.h"
#include "isam/power_cut.h"
#include "support/child_process.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/pause_watch.h"
#include "support/window_wait_watch.h"

namespace companies {
namespace {

// The bound of the waits, which the test checks them against.
constexpr std::chrono::milliseconds kBound{200};
// What the other workstation says when it stopped at its sync.
constexpr std::int32_t kStopped = 1000;
constexpr const char* kCompany = "Azienda AAAAAAAAA";  // AC

class ChoiceStoppedWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        core::runtime::SetBeepHandler([] {});
        core::SetLockWaitLimit(kBound);
    }
    void TearDown() override {
        core::SetLockWaitLimit(std::chrono::milliseconds(10000));
        core::runtime::SetBeepHandler({});
    }

    QString Archive(const char* suffix) const {
        return core::YearArchiveName(data.year(), "AC", suffix);
    }

    // Another workstation saving in AC's year - a counter and a chart entry, in one batch -
    // stopped at the n-th sync of its commit until told to go on: it says kStopped there, then
    // the commit's answer (that alone when it made fewer syncs).
    std::unique_ptr<ChildProcess> Writer(int n) {
        return std::make_unique<ChildProcess>([this, n](ChildProcess& self) {
            const OwnHandle counters(Archive("pr")), chart(Archive("pc"));
            if (!counters.opened() || !chart.opened()) return;
            isam::Batch batch({counters, chart});
            core::ChartEntryRecord entry;
            entry.description = QString("FERMATO %1").arg(n);
            entry.entryType = "cc";
            core::store::Store("zz", core::CounterRecord{n, {}}, counters);
            core::store::Store(QString("9%1").arg(n, 4, 10, QChar('0')), entry, chart);
            isam::test::PlanStopAtSync(n, [&] {
                self.Send(kStopped);
                self.Receive();
            });
            const int committed = batch.Commit();
            isam::test::PlanStopAtSync(0, {});
            self.Send(committed);
        });
    }

    // The save of the n-th writer, whole: its counter and its chart entry.
    void ExpectSaved(int n) const {
        const OwnHandle counters(Archive("pr")), chart(Archive("pc"));
        const auto counter = core::store::FindId<core::CounterRecord>("zz", counters);
        ASSERT_TRUE(counter);
        EXPECT_EQ(counter->counterValue, n);
        EXPECT_TRUE(core::store::FindId<core::ChartEntryRecord>(
            QString("9%1").arg(n, 4, 10, QChar('0')), chart));
    }

    // Whether the one message shown says that one of the writer's archives is in use.
    bool ToldInUse() const {
        if (messages.shown.size() != 1) return false;
        for (const char* suffix : {"pr", "pc"})
            if (messages.shown[0].text == core::ArchiveInUseText(data.year() + "AC" + suffix))
                return true;
        return false;
    }

    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(ChoiceStoppedWriterTest, TheYearsAndTheYearAnswerWithinTheBoundNamingTheArchiveHeld) {
    int stops = 0, held = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("stopped at sync " + std::to_string(n));
        const auto writer = Writer(n);
        const std::int32_t said = writer->Receive();
        if (said != kStopped) {
            EXPECT_EQ(said, isam::kOk);
            break;
        }
        ++stops;
        messages.shown.clear();
        const QString inUse = core::gCompanyCode;
        {
            SCELTA choice;
            choice.show();
            {
                const PauseWatch watch;
                choice.Combo1->setCurrentIndex(choice.Combo1->findText(kCompany));
                choice.combo1Click();
                EXPECT_EQ(watch.pauses(), 0) << "the years waited for the save";
            }
            ASSERT_EQ(choice.Combo2->currentText(), data.year());
            EXPECT_TRUE(messages.shown.empty());
            const WindowWaitWatch user(choice);
            choice.command1->click();
            EXPECT_LE(user.watch().paused(), kBound);
            if (user.watch().pauses() > 0) {
                EXPECT_GT(user.paintsWhileWaiting(), 0) << "the window did not repaint";
            }
            if (choice.result() != QDialog::Accepted) {
                ++held;
                EXPECT_TRUE(ToldInUse()) << messages.texts().size();
                EXPECT_EQ(core::gCompanyCode, inUse) << "the company in use changed";
            } else {
                EXPECT_EQ(core::gCompanyCode, "AC");
            }
        }
        // The other workstation goes on: its save is whole.
        writer->Send(1);
        EXPECT_EQ(writer->Receive(), isam::kOk);
        writer->Wait();
        ExpectSaved(n);
    }
    EXPECT_GT(stops, 5);
    EXPECT_GT(held, 0) << "no sync of the save held the year up";
}

}  // namespace
}  // namespace companies
