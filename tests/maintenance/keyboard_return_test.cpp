// The keyboard after a maintenance window that closes itself: the restore (done or refused)
// and the index rebuild, each reached from the main window's menu, leave the main window
// active, so that F10 opens its menu at once.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "maintenance/backup.h"
#include "maintenance/windows/index_rebuild_window.h"
#include "maintenance/windows/registered_windows.h"
#include "maintenance/windows/restore_window.h"
#include "maintenance_fixture.h"

namespace maintenance::test {
namespace {

class KeyboardReturnTest : public MaintenanceTest {
protected:
    // The windows must be registered before a menu key is run, and the main window is made active
    // so that each test starts with the keyboard there.
    KeyboardReturnTest() {
        main_window::ClearWindowRegistry();
        RegisterWindows();
        main = std::make_unique<main_window::MDIForm1>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    // The hook goes first, then the main window, and the registry is emptied last, once no main
    // window is left to use it.
    ~KeyboardReturnTest() override {
        messages.otherDialogs = {};
        main.reset();
        main_window::ClearWindowRegistry();
    }

    // Opens the window of the menu key as a user does: shown and active, then `act` on it.
    void Run(const char* key, const std::function<void(QDialog&)>& act) {
        bool acted = false;
        // The hook holds references to this call's locals, so it is emptied again before Run
        // returns. A failed assertion inside it leaves only the hook, with acted still false, and
        // the check at the end then fails the test.
        messages.otherDialogs = [&](QDialog& dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            ASSERT_EQ(QApplication::activeWindow(), &dialog);
            act(dialog);
            acted = true;
        };
        main_window::RunMenuKey(QString::fromLatin1(key));
        messages.otherDialogs = {};
        // Events still queued by the closing window are handled here, so that the checks that
        // follow see where activation has settled.
        QApplication::processEvents();
        ASSERT_TRUE(acted);
    }

    // F10 pressed where the keyboard is: the main window's first menu opens; Esc leaves it.
    void ExpectF10OpensTheMenu() {
        EXPECT_EQ(QApplication::activeWindow(), main.get());
        // An active window may have no focused child; the key then goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                      : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the keyboard";
        QTest::keyClick(target, Qt::Key_F10);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), "ma");
        // Two presses, because closing the popup can leave the menu bar holding the keyboard. The
        // receiver is looked up again each time, since the first Esc changes it.
        for (int i = 0; i < 2; ++i) {
            if (QWidget* open = QApplication::activePopupWidget()
                                    ? QApplication::activePopupWidget()
                                    : QApplication::focusWidget()) {
                QTest::keyClick(open, Qt::Key_Escape);
            }
        }
    }

    std::unique_ptr<main_window::MDIForm1> main;
};

TEST_F(KeyboardReturnTest, AfterARestoreThatClosesItsWindowF10WorksAtOnce) {
    QTemporaryDir backups;
    BackupRequest request;
    request.companyName = "ROSSI SRL";
    request.year = "2024";
    request.zipPath = backups.path() + "/Backup archivi ROSSI SRL 2024.zip";
    ASSERT_EQ(RunBackup(request).result, BackupResult::Done);
    // An empty file with a zip name gives the refused restore, while the backup just made gives
    // the one that is done.
    QFile notAZip(backups.path() + "/vuoto.zip");
    ASSERT_TRUE(notAZip.open(QIODevice::WriteOnly));
    notAZip.close();
    for (const QString& zip : {request.zipPath, notAZip.fileName()}) {
        SCOPED_TRACE(zip.toStdString());
        // Emptied on each round, so that the count of one below belongs to this restore alone.
        messages.shown.clear();
        Run("v17", [&](QDialog& dialog) {
            auto& window = static_cast<BACK2&>(dialog);
            window.text1->setText(zip);
            QTest::mouseClick(window.command2, Qt::LeftButton);
            // The window closes as accepted for both archives, so the keyboard is checked after
            // success and after refusal alike.
            EXPECT_EQ(window.result(), QDialog::Accepted);
        });
        ASSERT_EQ(messages.shown.size(), 1u);
        ExpectF10OpensTheMenu();
    }
}

// The result is checked inside the hook, while the window still exists; the message and the
// keyboard are checked after Run has returned.
TEST_F(KeyboardReturnTest, AfterAnIndexRebuildThatClosesItsWindowF10WorksAtOnce) {
    Run("v12", [](QDialog& dialog) {
        auto& window = static_cast<VALL2&>(dialog);
        QTest::mouseClick(window.command1, Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "La ricostruzione degli indici è stata effettuata");
    ExpectF10OpensTheMenu();
}

}  // namespace
}  // namespace maintenance::test
