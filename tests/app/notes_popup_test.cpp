// The notes menu acts on the page it was opened from: a right click on a page of the notebook
// or on the notecard shows the main window's notes menu, and its "Stampa" prints that page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>
#include <memory>
#include <vector>

#include "app/registered_windows.h"
#include "core/records/parameters_record.h"
#include "core/runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/printers.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/session_records.h"

namespace {

// Opens the notes window, right-clicks one of its pages and checks that triggering the print
// action of the main window's menu prints that page alone. Each case runs the same path: set the
// notes mode, run the menu key, fill the pages, send the click, trigger the action. A print target
// installed beforehand collects the printed text in memory, and is taken out again at the end.
TEST(NotesPopup, TheMenuPrintsThePageThatOpenedIt) {
    DataDirFixture data;
    data.OpenSession();
    MessageRecorder messages;
    main_window::ClearWindowRegistry();
    app::RegisterAllWindows();
    auto main = std::make_unique<main_window::MDIForm1>();
    main->show();
    std::vector<QString> printed;
    platform::SetPrintTarget([&](const platform::PrintDocument& document, const QString&) {
        for (const platform::PrintPage& page : document.pages)
            for (const platform::RichTextBlock& block : page.richTexts)
                printed.push_back(block.text);
        return true;
    });

    const struct {
        const char* notesMode;
        const char* window;
        const char* page;
    } cases[] = {{"1", "NOTES", "RichTextBox1"},
                 {"1", "NOTES", "RichTextBox2"},
                 {"2", "NOTES2", "RichTextBox1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.page);
        // The mode has to be set before "v6" runs, since the same key is expected to open NOTES
        // under "1" and NOTES2 under "2".
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.notesMode = QString::fromLatin1(c.notesMode); });
        main_window::RunMenuKey(QStringLiteral("v6"));
        QWidget* window = main_window::OpenWindow(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr);
        // Every page of the window holds its own name; the clicked one must be printed.
        for (auto* page : window->findChildren<QTextEdit*>()) {
            page->show();
            page->setPlainText(QStringLiteral("pagina ") + page->objectName());
        }
        auto* page = window->findChild<QTextEdit*>(QString::fromLatin1(c.page));
        ASSERT_NE(page, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                          page->viewport()->mapToGlobal(QPointF(5, 5)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // A text edit gets its mouse events through its viewport, so the press goes there;
        // sendEvent returns only after it is handled, so the menu can be looked up at once.
        QApplication::sendEvent(page->viewport(), &press);
        auto* menu = main->findChild<QMenu*>(QStringLiteral("PopMenu7"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->isVisible());
        auto* print = menu->findChild<QAction*>(QStringLiteral("pop7f"));
        ASSERT_NE(print, nullptr);
        menu->close();
        // Leaves only this case's output to count: for RichTextBox2 that is one block holding
        // "pagina RichTextBox2".
        printed.clear();
        print->trigger();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_TRUE(printed[0].contains(QStringLiteral("pagina ") + c.page))
            << printed[0].toStdString();
        window->close();
        QApplication::processEvents();
    }
    // The target captures `printed` by reference and must not outlive it.
    platform::SetPrintTarget({});
    main_window::ClearWindowRegistry();
}

}  // namespace
