/*
 * Checks the two information windows ABOUT and INFO5 by pressing their pictures and buttons as a
 * user would. The fixture gives them a temporary program folder and data folder, and a desktop
 * opener that keeps each URL in a list instead of launching anything. Picture clicks are judged by
 * that list or by the recorded messages, while the tick box is judged by what is left in
 * sugg6.dat. The define has to come before the QTest include, because that header chooses its way
 * of sending mouse clicks from it.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "core/windows/about_windows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "platform/os_services.h"
#include "platform/update_check.h"
#include "support/fixtures/message_recorder.h"

namespace {

class AboutWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(dataDir.isValid());
        // Must precede the building of a window in a test, since the text and help file of ABOUT
        // are expected from this folder.
        core::runtime::SetProgramDir(programDir.path());
        // The slash belongs to the value: file names are appended directly, as Switch() does.
        core::gDataDir = dataDir.path() + "/";
        // The opener holds the fixture's address, so TearDown has to take it out before the
        // fixture goes. Returning true reports the opening as done.
        platform::SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        platform::SetDesktopOpener({});
        core::runtime::SetProgramDir({});
    }

    // Clicks sent through the window system need a native window, hence the show() first. The
    // explicit point replaces QTest's default, the centre of the widget.
    static void Click(QWidget* widget) {
        widget->window()->show();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // A file that cannot be opened gives "(none)", so a missing file is told apart from an empty
    // one.
    QByteArray Switch() {
        QFile file(core::gDataDir + "sugg6.dat");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    QList<QUrl> opened;
};

TEST_F(AboutWindowsTest, AboutShowsTheVersionAndTheProgramFile) {
    core::ABOUT about;
    EXPECT_EQ(about.Label2->text(), "  Versione: 7.0.9");
    // Only the beginning is compared, so an extension after the test program's name does no harm.
    EXPECT_TRUE(about.Label1->text().startsWith("  Filename: core_windows_tests"));
    EXPECT_EQ(about.Label5->text(), "   Aggiorna      via Internet  il programma!");
    EXPECT_EQ(about.Label6->text() + " " + about.Label7->text(), "Avvia la GUIDA IN LINEA");
    EXPECT_EQ(about.command1->text(), "OK");
}

TEST_F(AboutWindowsTest, AboutIconsOpenHelpAndMailsAndAnswerNoUpdate) {
    MessageRecorder messages;
    core::ABOUT about;
    Click(about.Image1);  // no help file shipped: nothing opens
    EXPECT_TRUE(opened.isEmpty());
    QFile help(programDir.path() + "/Vemla95.chm");
    // Opening for writing creates the file; empty is enough, as only its presence matters here.
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    Click(about.Image1);
    Click(about.Image2);
    Click(about.Image4);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(programDir.path() + "/Vemla95.chm"));
    // For a mail URL the path is the address alone; a subject in the query would not be compared.
    EXPECT_EQ(opened[1].path(), "assistenza@example.com");
    EXPECT_EQ(opened[2].path(), "suggerimenti@example.com");
    EXPECT_TRUE(messages.shown.empty());

    Click(about.Image3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, platform::NoUpdateMessage());
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    EXPECT_EQ(opened.size(), 3);  // nothing fetched or opened
}

TEST_F(AboutWindowsTest, InfoWritesTheSwitchOnlyWhenTicked) {
    // Builds a new INFO5 for each scenario and runs the given action while it is modal. The cast
    // holds because no other dialog is shown meanwhile, and the handler is removed before the
    // references it captures end.
    auto show = [](const std::function<void(core::INFO5&)>& act) {
        core::runtime::SetModalHandler(
            [&](QDialog& dialog) { act(static_cast<core::INFO5&>(dialog)); });
        core::INFO5 info;
        core::runtime::ShowModal(info);
        core::runtime::SetModalHandler({});
    };
    show([](core::INFO5& info) {
        EXPECT_EQ(info.Check1->text(), "Non mostrare più in futuro");
        info.command1->click();
    });
    EXPECT_EQ(Switch(), "(none)");

    show([](core::INFO5& info) {  // the title bar's close writes nothing
        info.Check1->setChecked(true);
        info.show();
        info.close();
        EXPECT_FALSE(info.isVisible());
    });
    EXPECT_EQ(Switch(), "(none)");

    QFile old(core::gDataDir + "sugg6.dat");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than the new content on purpose: the exact "nn\n" expected below shows that the file
    // is replaced, neither appended to nor overwritten in part.
    old.write("si\nvecchio contenuto\n");
    old.close();
    show([](core::INFO5& info) {
        info.Check1->setChecked(true);
        info.command1->click();
    });
    EXPECT_EQ(Switch(), "nn\n");

    // Without this the "nn\n" of the previous scenario would satisfy the check for Esc.
    QFile::remove(core::gDataDir + "sugg6.dat");
    show([](core::INFO5& info) {  // Esc presses OK
        info.Check1->setChecked(true);
        QTest::keyClick(&info, Qt::Key_Escape);
    });
    EXPECT_EQ(Switch(), "nn\n");
}

TEST_F(AboutWindowsTest, InfoPictureOpensTheCataloguePage) {
    core::INFO5 info;
    // There is no vemla.ini yet, so this click has to use the built-in page. The file is written
    // while the same window stays open, and the second click already follows it: the setting is
    // read at the click, not when the window is built.
    Click(info.Image1);
    QFile settings(programDir.path() + "/vemla.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[web]\ncatalogo=https://catalogo.example.org/vemla\n");
    settings.close();
    Click(info.Image1);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl("https://www.example.com/catalogo"));
    EXPECT_EQ(opened[1], QUrl("https://catalogo.example.org/vemla"));
}

}  // namespace
