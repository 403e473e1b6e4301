/*
 * Drives the folder picker SCANN2 over a small temporary tree, with the process's current folder
 * set to Archivi because the picker starts there. Pick shows the window modally, lets a handler
 * act on it and keeps its answer. Three outcomes have to stay apart: OK gives a path, Annulla and
 * Esc give an empty string, and closing the window gives no value. Navigation is checked through
 * the list, the drive box and dirPath, and a separate test covers the list of drives offered.
 */
#include "core/windows/directory_picker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

#include "core/windows/window_runtime.h"

namespace {

class DirectoryPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Paths are compared as text throughout, so the root is put in its normal form once, here.
        root = QDir::cleanPath(dir.path());
        // Archivi holds 2024 and Vecchi, with Backup beside it, which gives the tests children, a
        // sibling and a common parent.
        for (const char* folder : {"Archivi", "Archivi/2024", "Archivi/Vecchi", "Backup"})
            ASSERT_TRUE(QDir(root).mkpath(folder));
        // The current folder belongs to the whole process, so it is kept to be put back for later
        // tests.
        previousCurrent = QDir::currentPath();
        QDir::setCurrent(root + "/Archivi");
    }
    // Runs before the members are destroyed, so the process has left the temporary tree by the
    // time it is deleted. The handler goes too, as Pick leaves it installed with references to its
    // own ended call.
    void TearDown() override {
        core::runtime::SetModalHandler({});
        QDir::setCurrent(previousCurrent);
    }

    // Shows the picker modally; the handler acts on it as the user would. Its answer is left
    // in `answer`.
    int Pick(const std::function<void(core::SCANN2&)>& act) {
        core::runtime::SetModalHandler(
            [&](QDialog& dialog) { act(static_cast<core::SCANN2&>(dialog)); });
        core::SCANN2 picker;
        const int result = core::runtime::ShowModal(picker);
        // Taken while the picker still exists; it is destroyed when this function returns.
        answer = picker.answer();
        return result;
    }

    // Looks a row up by the full path kept in its user data, not by the text shown, and gives null
    // when the folder is not listed.
    static QListWidgetItem* Item(core::SCANN2& picker, const QString& path) {
        for (int i = 0; i < picker.Dir1->count(); ++i)
            if (picker.Dir1->item(i)->data(Qt::UserRole).toString() == path)
                return picker.Dir1->item(i);
        return nullptr;
    }

    QTemporaryDir dir;
    QString root;
    QString previousCurrent;
    std::optional<QString> answer;
};

TEST_F(DirectoryPickerTest, StartsAtTheCurrentFolderAndOkAnswersIt) {
    Pick([&](core::SCANN2& picker) {
        EXPECT_EQ(picker.windowTitle(), "Selezione directory");
        EXPECT_EQ(picker.dirPath(), root + "/Archivi");
        EXPECT_NE(Item(picker, root + "/Archivi/2024"), nullptr);
        EXPECT_NE(Item(picker, root + "/Archivi/Vecchi"), nullptr);
        EXPECT_EQ(Item(picker, root + "/Backup"), nullptr);  // a sibling is not listed
        picker.command1->click();
    });
    EXPECT_EQ(answer, std::optional<QString>(root + "/Archivi"));
}

TEST_F(DirectoryPickerTest, OkAnswersTheHighlightedFolderAndDoubleClickOpensOne) {
    const int result = Pick([&](core::SCANN2& picker) {
        // Highlighting alone does not open the folder, yet OK prefers the highlighted row to the
        // folder being listed.
        picker.Dir1->setCurrentItem(Item(picker, root + "/Archivi/2024"));
        picker.command1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(answer, std::optional<QString>(root + "/Archivi/2024"));

    Pick([&](core::SCANN2& picker) {
        // Up to the parent, then into its other subfolder.
        QListWidgetItem* parent = Item(picker, root);
        ASSERT_NE(parent, nullptr);
        // The signal is emitted directly, which spares the test from finding the row on screen.
        // The list also holds the parent folders, so this row leads up from Archivi.
        emit picker.Dir1->itemDoubleClicked(parent);
        EXPECT_EQ(picker.dirPath(), root);
        // Looked up only now, because Backup appears in the list once the root is open.
        emit picker.Dir1->itemDoubleClicked(Item(picker, root + "/Backup"));
        EXPECT_EQ(picker.dirPath(), root + "/Backup");
        picker.command1->click();
    });
    EXPECT_EQ(answer, std::optional<QString>(root + "/Backup"));
}

TEST_F(DirectoryPickerTest, TheRootKeepsItsSlash) {
    Pick([&](core::SCANN2& picker) {
        // The one path where removing a final slash would leave nothing, so the answer has to be
        // "/" itself.
        ASSERT_TRUE(picker.openFolder("/"));
        EXPECT_EQ(picker.Drive1->currentText(), "/");
        picker.command1->click();
    });
    EXPECT_EQ(answer, std::optional<QString>("/"));
}

TEST_F(DirectoryPickerTest, AnnullaAndEscAnswerEmptyAndClosingAnswersNothing) {
    Pick([](core::SCANN2& picker) { picker.Command2->click(); });
    // An optional that holds an empty string is not equal to an empty optional, so this check also
    // rejects an outcome without an answer.
    EXPECT_EQ(answer, std::optional<QString>(""));

    Pick([](core::SCANN2& picker) {
        // Sent straight to the dialog and handled before sendEvent returns, so neither keyboard
        // focus nor an active window is needed.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&picker, &esc);
    });
    EXPECT_EQ(answer, std::optional<QString>(""));

    // The title bar's close: the window goes without an answer.
    EXPECT_EQ(Pick([](core::SCANN2& picker) {
                  // QDialog turns a close into a rejection only while it is visible, so it is
                  // shown first.
                  picker.show();
                  picker.close();
                  EXPECT_FALSE(picker.isVisible());
              }),
              QDialog::Rejected);
    EXPECT_EQ(answer, std::nullopt);
}

TEST_F(DirectoryPickerTest, AnUnreadableDriveIsUndoneSilently) {
    Pick([&](core::SCANN2& picker) {
        const QString driveBefore = picker.Drive1->currentText();
        // This folder was never created, which makes the entry act as a drive that cannot be read.
        picker.Drive1->addItem(root + "/Mancante", root + "/Mancante");
        const int missing = picker.Drive1->count() - 1;
        picker.Drive1->setCurrentIndex(missing);
        // Changing the index from code does not emit activated, which Qt keeps for the user's
        // choice, so the test emits it. The box, the folder and the list all have to return to
        // their earlier state.
        emit picker.Drive1->activated(missing);
        EXPECT_EQ(picker.Drive1->currentText(), driveBefore);
        EXPECT_EQ(picker.dirPath(), root + "/Archivi");
        EXPECT_NE(Item(picker, root + "/Archivi/2024"), nullptr);

        // A readable drive opens at its root.
        picker.Drive1->addItem(root + "/Backup", root + "/Backup");
        // The box's current entry is not changed here, so the picker has to go by the index that
        // the signal carries.
        emit picker.Drive1->activated(picker.Drive1->count() - 1);
        EXPECT_EQ(picker.dirPath(), root + "/Backup");
        picker.Command2->click();
    });
}

TEST(PickableDrivesTest, StartWithTheRootAndTheHome) {
    const QStringList drives = core::PickableDrives();
    // Stops the test on an empty list, on which first() must not be called.
    ASSERT_GE(drives.size(), 1);
    EXPECT_EQ(drives.first(), "/");
    EXPECT_TRUE(drives.contains(QDir::homePath()));
    for (const QString& drive : drives) {
        // These hold the kernel's virtual file systems on Linux, where there are no user folders
        // to pick.
        EXPECT_FALSE(drive.startsWith("/proc")) << drive.toStdString();
        EXPECT_FALSE(drive.startsWith("/sys")) << drive.toStdString();
    }
}

}  // namespace
