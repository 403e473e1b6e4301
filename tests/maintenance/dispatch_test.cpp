// The menu keys, the toolbar's backup button and the exit reminder open the maintenance
// windows.
#include <QDialog>

#include "core/windows/backup_reminder.h"
#include "main_window/command_dispatch.h"
#include "main_window/toolbar.h"
#include "main_window/window_registry.h"
#include "maintenance/windows/registered_windows.h"
#include "maintenance_fixture.h"
#include "platform/disc_writer.h"

namespace maintenance::test {
namespace {

class DispatchTest : public MaintenanceTest {
protected:
    DispatchTest() {
        // The factory and the opener set in the test are process-wide, so the destructor takes
        // both back before the next test runs.
        platform::SetDiscWriterFactory(
            [](const QString&) { return platform::MakeLibburnWriter({}, false); });
        main_window::ClearWindowRegistry();
        RegisterWindows();
        // Each dialog is noted by its class name and rejected at once, so no window waits for a
        // user and the next command can run.
        messages.otherDialogs = [this](QDialog& dialog) {
            shown << QString::fromLatin1(dialog.metaObject()->className());
            dialog.reject();
        };
    }
    ~DispatchTest() override {
        main_window::ClearWindowRegistry();
        platform::SetDiscWriterFactory({});
        core::SetBackupWindowOpener({});
    }
    QStringList shown;
};

TEST_F(DispatchTest, MenuKeysToolbarAndExitReminderOpenTheWindows) {
    for (const char* key : {"v12", "v16", "v17"}) main_window::RunMenuKey(key);
    main_window::BackupCommand();
    core::SetBackupWindowOpener(main_window::ShowBackupWindow);
    messages.answers = {core::kAnswerYes};
    EXPECT_TRUE(core::RemindBackup());
    // The order follows the calls: v12 gives VALL2, v16 BACK1, v17 BACK2, then the toolbar's
    // command and the reminder answered yes give BACK1 once each.
    EXPECT_EQ(shown, QStringList({"maintenance::VALL2", "maintenance::BACK1", "maintenance::BACK2",
                                  "maintenance::BACK1", "maintenance::BACK1"}));
    // The reminder's question is the one message; the five windows went to the dialog hook
    // instead.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
}

}  // namespace
}  // namespace maintenance::test
