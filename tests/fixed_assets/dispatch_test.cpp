// The menu keys of the submenu "Beni a&mmortizzabili" open the windows built here.
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <QTableView>

#include "assets_fixture.h"
#include "fixed_assets/windows/plan_grid.h"
#include "fixed_assets/windows/registered_windows.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "support/fixtures/menu_keys.h"

namespace fixed_assets {
namespace {

using DispatchTest = AssetsTest;

TEST_F(DispatchTest, MenuKeysShowTheirWindows) {
    // The registry is shared by the whole test program, so each test here clears it before
    // registering and again at the end.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    // Each entry pairs a menu key with the window's name and its title. Key sc4 is left out
    // because it opens a modal dialog, checked separately below.
    testsupport::ExpectMenuKeysShowWindows(
        "fixed_assets", {
                            {"sc1", "REGBENE", "Registrazione bene ammortizzabile"},
                            {"sc2", "VARBENE", "Variazione bene ammortizzabile"},
                            {"sc3", "VISBENE", "Bene ammortizzabile"},
                            {"sc10", "PIANOBENE", "Registrazione manuale piano ammortamento"},
                            {"sc5", "STABENE", "Stampa schede beni ammortizzabili"},
                            {"sc6", "AMMBENE", "Ammortamento beni ammortizzabili"},
                            {"sc7", "ANNAMM", "Annullamento ammortamento beni ammortizzabili"},
                            {"sc8", "RIEPBENE", "Riepilogo ammortamenti"},
                            {"sc9", "ELENBENE", "Stampa elenco beni ammortizzabili"},
                            {"sc11", "DIMISBENE", "Dismissione bene ammortizzabile"},
                        });
    EXPECT_TRUE(messages->shown.empty());

    // The deletion is shown modally.
    QString modal;
    // This must be in place before the key is run: the modal dialog is reported here while it is
    // open, and the name and title are kept for the check afterwards.
    messages->otherDialogs = [&](QDialog& dialog) {
        modal = dialog.objectName() + "|" + dialog.windowTitle();
    };
    main_window::RunMenuKey(QStringLiteral("sc4"));
    EXPECT_EQ(modal, "ANNBENE|Annullamento bene ammortizzabile");
    main_window::ClearWindowRegistry();
}

TEST_F(DispatchTest, ThePlanGridShowsItsNoteColumnOnA1280PixelScreen) {
    main_window::ClearWindowRegistry();
    RegisterWindows();
    main_window::MDIForm1 main;
    // The main window gets the width under test before it is shown, and the events are processed
    // so that the layout is settled before anything is measured.
    main.resize(1280, 1024);
    main.show();
    QApplication::processEvents();
    const struct {
        const char* key;
        const char* name;
    } windows[] = {{"sc1", "REGBENE"}, {"sc3", "VISBENE"}, {"sc10", "PIANOBENE"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        main_window::RunMenuKey(QString::fromLatin1(w.key));
        QApplication::processEvents();
        QWidget* window = main_window::OpenWindow(QString::fromLatin1(w.name));
        ASSERT_NE(window, nullptr);
        auto* grid = window->findChild<PlanGrid*>();
        ASSERT_NE(grid, nullptr);
        // The columns are measured in the grid's inner table view, since the grid's own width says
        // nothing about what has to be scrolled.
        const QTableView* view = grid->Split1;
        // A maximum of 0 means the scroll bar has nowhere to go, so the columns fit side by side.
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
        // Left edge plus width is the right edge of the note column, which must not pass the
        // visible area.
        EXPECT_LE(view->columnViewportPosition(kColumnNote) + view->columnWidth(kColumnNote),
                  view->viewport()->width());
        EXPECT_LE(window->width(), 1280);
        // Each window is closed and its events processed before the next one opens, so they are
        // measured one at a time.
        window->close();
        QApplication::processEvents();
    }
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace fixed_assets
