// Another workstation stopped inside its save over the counters "pr" while a window of this one
// closes the session's archives for its work and opens them again: its wait stopped by the
// user ("Annulla") or ended at its bound, the counters cannot be opened again there. They are
// opened at their next use: until the other workstation ends its save, a read of them is told
// in words, naming the archive; once it has ended, the read works. Never a raw status box.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "isam/held_batch.h"
#include "maintenance/backup.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance/windows/index_rebuild_window.h"
#include "maintenance/windows/restore_window.h"
#include "maintenance_fixture.h"
#include "support/window_wait_watch.h"

namespace maintenance::test {
namespace {

namespace store = core::store;

// The bound of the waits.
constexpr std::chrono::milliseconds kBound{200};
// The status-check position of the test's read of the counters.
constexpr int kReadPosition = 9999;
// The counter the test reads, and its value.
const QString kCounter = "prot1";
constexpr std::int32_t kCounterValue = 7;

class SessionAfterStopTest : public MaintenanceTest {
protected:
    SessionAfterStopTest() {
        core::CounterRecord counter;
        counter.counterValue = kCounterValue;
        EXPECT_EQ(store::Store(kCounter, counter), 0);
        core::SetLockWaitLimit(kBound);
    }
    ~SessionAfterStopTest() override { core::SetLockWaitLimit(std::chrono::milliseconds(10000)); }

    // A read of the counters as a window makes it, checked: its status.
    static int ReadCounter() {
        const auto read = store::FindId<core::CounterRecord>(kCounter);
        if (read) {
            EXPECT_EQ(read->counterValue, kCounterValue);
        }
        return core::CheckStatus(read.status, core::kOpRead, core::kArchiveCounters,
                                 kReadPosition);
    }

    // No message shown was the status check's raw box ("Errore: 20 / Operazione: ...").
    void ExpectNoRawBox() const {
        for (const MessageRecorder::Shown& shown : messages.shown) {
            const std::string text = shown.text.toStdString();
            EXPECT_NE(shown.title, "Errore durante operazione sugli archivi") << text;
            EXPECT_FALSE(shown.text.startsWith("Errore: ")) << text;
        }
    }

    QTemporaryDir target;
};

// The windows that close the session's archives and open them again after a wait for another
// workstation, each run while that workstation holds the counters.
struct Way {
    const char* name;
    std::function<void()> run;
};

// "Annulla" pressed at the first pause of a wait of `window`.
bool StopAtFirstPause(const PauseWatch&) { return true; }

TEST_F(SessionAfterStopTest, TheCountersLeftClosedByAStoppedWaitAreOpenedAtTheirNextUse) {
    // A backup of the company to restore, made before the other workstation saves.
    BackupRequest request;
    request.companyName = "ROSSI SRL";
    request.year = "2024";
    request.zipPath = target.filePath("Backup archivi ROSSI SRL 2024.zip");
    ASSERT_EQ(RunBackup(request).result, BackupResult::Done);

    const Way ways[] = {
        {"the whole-folder backup, Annulla pressed while it waits",
         [&] {
             QTemporaryDir folder;
             BACK1 window;
             window.Check3->click();
             ASSERT_TRUE(window.openFolder(folder.path()));
             window.show();
             const WindowWaitWatch user(
                 window,
                 [&](const PauseWatch&) {
                     return window.Label50->text().startsWith("L'archivio");
                 },
                 window.Command2);
             window.command1->click();
             EXPECT_TRUE(user.stopPosted());
             ASSERT_FALSE(messages.shown.empty());
             EXPECT_TRUE(messages.shown.back().text.startsWith(
                 "Il backup non è stato effettuato: l'archivio "))
                 << messages.shown.back().text.toStdString();
         }},
        {"the restore, Annulla pressed while it waits",
         [&] {
             messages.otherDialogs = [&](QDialog& dialog) {
                 auto& window = static_cast<BACK2&>(dialog);
                 window.text1->setText(request.zipPath);
                 window.show();
                 const WindowWaitWatch user(window, StopAtFirstPause, window.Command3);
                 window.command2->click();
                 EXPECT_TRUE(user.stopPosted());
             };
             BACK2 window;
             core::runtime::ShowModal(window);
             messages.otherDialogs = {};
             ASSERT_FALSE(messages.shown.empty());
             EXPECT_TRUE(messages.shown.back().text.startsWith(
                 "Il ripristino non è stato effettuato: l'archivio "))
                 << messages.shown.back().text.toStdString();
         }},
        {"the index rebuild, its waits ended at their bound",
         [&] {
             messages.otherDialogs = [](QDialog& dialog) {
                 static_cast<VALL2&>(dialog).command1->click();
             };
             VALL2 window;
             core::runtime::ShowModal(window);
             messages.otherDialogs = {};
         }},
        {"the company choice's open of the counters, past its bound",
         [] {
             store::CloseForSession(store::Archive::Counters, 0);
             EXPECT_EQ(store::OpenForSession(store::Archive::Counters, 0), isam::kBusy);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        messages.shown.clear();
        isam::test::HeldBatch held({(dir() + "2024ABpr").toStdString()});
        ASSERT_TRUE(held.holding());
        way.run();
        ExpectNoRawBox();

        // Still held: the read is told in words, naming the archive.
        messages.shown.clear();
        EXPECT_EQ(ReadCounter(), isam::kBadHandle);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, core::ArchiveInUseText("2024ABpr"));
        ExpectNoRawBox();

        // Let go: the counters are opened at their next use.
        ASSERT_TRUE(held.Release());
        messages.shown.clear();
        EXPECT_EQ(ReadCounter(), isam::kOk);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        EXPECT_TRUE(SessionOpen());
    }
}

}  // namespace
}  // namespace maintenance::test
