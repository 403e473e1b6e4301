// The toolbar, the status bar's fields and the exit command.
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "core/records/parameters_record.h"
#include "core/session.h"
#include "main_window/pictures.h"
#include "main_window/toolbar.h"
#include "main_window_fixture.h"
#include "support/fixtures/session_records.h"

namespace main_window {
namespace {

using Toolbar = MainWindowFixture;

// The buttons from left to right: index, left edge (twips), tooltip, and the window a
// window button opens ("" for the four actions).
struct ButtonCase {
    // Passed to window->button() for the lookup. The numbers don't run in screen order (21 stands
    // between 8 and 13), so an index can't be used as a position.
    int index;
    int left;
    const char* tooltip;
    const char* window;
};
// Keep the rows sorted by left edge: the first test pairs row i with the i-th button counted from
// the left, so a row out of order fails there.
const ButtonCase kButtons[] = {
    {0, 240, "Esci", ""},
    {1, 740, "Disponi finestre", ""},
    {2, 1240, "Calcolatrice", ""},
    {3, 1740, "Riepilogo", "RIEP1"},
    {5, 2265, "Agenda", "AGENDA"},
    {6, 2760, "Notes", "NOTES"},
    {7, 3255, "Parametri", "Parges"},
    {8, 3765, "Piano dei conti", "LISTAPC"},
    {21, 4305, "Backup", ""},
    {13, 4845, "Fattura vendita", "mcfv"},
    {14, 5340, "Fattura acquisto", "MCFA"},
    {15, 5835, "Nota credito cliente", "mccv"},
    {16, 6345, "Nota credito fornitore", "MCCA"},
    {19, 6840, "Corrispettivo", "mcco"},
    {20, 7335, "Importi fuori Iva", "mcyy"},
};

TEST_F(Toolbar, ButtonsInOrderWithTheirTooltipsAndPlaces) {
    QList<QToolButton*> buttons = window->Picture5->findChildren<QToolButton*>("Button");
    // findChildren returns the buttons in child order, which need not be their order on screen, so
    // they are sorted by x before being paired with the table.
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    // An ASSERT, because the loop indexes buttons by table row and would read past the end of a
    // shorter list.
    ASSERT_EQ(buttons.size(), std::size(kButtons));
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonCase& c = kButtons[i];
        SCOPED_TRACE(c.index);
        EXPECT_EQ(buttons[i], window->button(c.index));
        EXPECT_EQ(buttons[i]->toolTip(), c.tooltip);
        // Every button is a 495-twip square. From 240 to 740 is 500 twips, so the first two stand
        // 5 twips apart.
        EXPECT_EQ(buttons[i]->geometry(),
                  QRect(core::Px(c.left), core::Px(30), core::Px(495), core::Px(495)));
        EXPECT_TRUE(buttons[i]->text().isEmpty()) << "a picture, no caption";
        EXPECT_FALSE(buttons[i]->icon().isNull());
    }
}

TEST_F(Toolbar, WindowButtonsOpenTheMenusWindowsOnce) {
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.notesMode = "1"; });
    QStringList windows;
    // The names come from the table, so a new window row is registered, clicked and counted
    // without further changes here.
    for (const ButtonCase& c : kButtons)
        if (*c.window) windows << c.window;
    RegisterFakes(windows);
    for (const ButtonCase& c : kButtons) {
        if (!*c.window) continue;
        SCOPED_TRACE(c.index);
        window->button(c.index)->click();
        // The second click must bring up the window already open. The count after the loop proves
        // it: 11 window rows get 22 clicks and must leave 11 children.
        window->button(c.index)->click();
        EXPECT_NE(OpenWindow(c.window), nullptr);
        EXPECT_EQ(window->MDIClient->activeSubWindow()->widget(), OpenWindow(c.window));
    }
    EXPECT_EQ(ChildCount(), windows.size());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(modalShown.isEmpty());

    // With the registry emptied, the name behind button 13 can't be resolved. No message was shown
    // before this point, so the single one expected below comes from this click.
    ClearWindowRegistry();
    window->button(13)->click();  // a window not built yet
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Non identificato ");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
}

TEST_F(Toolbar, CascadeKeepsEachWindowsSizeAndStepsDownTheLastInFront) {
    RegisterFakes({"MCFA", "mcco"});
    window->button(14)->click();
    window->button(19)->click();
    const QSize before = OpenWindow("MCFA")->size();
    window->button(1)->click();
    // An MDI child's place belongs to the QMdiSubWindow that wraps it, so positions are read from
    // the parent, while the size compared is that of the inner window.
    QMdiSubWindow* first = qobject_cast<QMdiSubWindow*>(OpenWindow("MCFA")->parentWidget());
    QMdiSubWindow* second = qobject_cast<QMdiSubWindow*>(OpenWindow("mcco")->parentWidget());
    EXPECT_EQ(OpenWindow("MCFA")->size(), before);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    // Only the direction of the step is checked, not its length: the window opened second must lie
    // below and to the right of the first, which sits at the origin.
    EXPECT_GT(second->y(), first->y());
    EXPECT_GT(second->x(), first->x());
}

TEST_F(Toolbar, NoCalculatorInstalledIsReportedAsALoadFailure) {
    QTemporaryDir program;
    QFile settings(program.path() + "/vemla.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Naming a program that doesn't exist makes the launch fail whatever calculators the machine
    // has.
    settings.write("[calcolatrice]\nprogrammi=vemla-calcolatrice-che-non-esiste\n");
    // Closing flushes the buffered text to disk, so the settings are complete before the click.
    settings.close();
    core::runtime::SetProgramDir(program.path());
    window->button(2)->click();
    // Reset before the ASSERT, which returns from the test on failure and would leave the program
    // directory pointing at a temporary folder that is deleted on return.
    core::runtime::SetProgramDir({});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (53)");
    EXPECT_EQ(messages.shown[0].style, core::kStyleCritical);
}

TEST_F(Toolbar, BackupOnlyWhenNoOtherWindowIsVisible) {
    // The second list holds windows shown modally: BACK1 is then looked for in modalShown, AGENDA
    // through OpenWindow.
    RegisterFakes({"AGENDA"}, {"BACK1"});
    window->button(5)->click();
    window->button(21)->click();
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Le finestre non risultano tutte chiuse. Per effettuare il "
                                      "backup chiudere le finestre.");
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    EXPECT_TRUE(modalShown.isEmpty());

    OpenWindow("AGENDA")->close();
    // Objects released with deleteLater are destroyed only when this event is delivered, and no
    // event loop runs between the close and the next click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->button(21)->click();
    EXPECT_EQ(modalShown, QStringList{"BACK1"});
}

TEST_F(Toolbar, ExitWithOtherWindowsAsksAndOnlyYesEnds) {
    RegisterFakes({"MCFA"});
    window->button(14)->click();
    // Both a plain No and no answer at all must keep the program and its window open.
    for (int answer : {int(core::kAnswerNo), int(core::kAnswerNone)}) {
        messages.answers = {answer};
        window->button(0)->click();
        EXPECT_TRUE(ended.empty());
        EXPECT_NE(OpenWindow("MCFA"), nullptr);
    }
    // Totals over both passes: one question and two beeps per refused exit, hence 2 messages and 4
    // beeps.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Le finestre non risultano tutte chiuse. Terminare Vemla");
    EXPECT_EQ(messages.shown[0].style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    EXPECT_EQ(beeps, 4);

    // Answers are used in the order the questions come: Yes to ending with windows open, then No
    // to the backup reminder.
    messages.answers = {core::kAnswerYes, core::kAnswerNo};  // leave; no backup now
    window->close();  // the window's close button runs the same exit
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(window->isVisible()) << "the close request itself is cancelled";
}

TEST_F(Toolbar, ExitAloneAsksOnlyForTheBackup) {
    // With no other window open the first question is skipped, so this one answer goes to the
    // backup reminder, and No lets the exit go on.
    messages.answers = {core::kAnswerNo};
    window->button(0)->click();
    EXPECT_EQ(ended, std::vector<int>{0});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
}

TEST_F(Toolbar, ExitWithTheBackupAcceptedStaysOpenAfterTheBackupWindow) {
    RegisterFakes({}, {"BACK1"});
    messages.answers = {core::kAnswerYes};
    window->button(0)->click();
    EXPECT_EQ(modalShown, QStringList{"BACK1"});
    EXPECT_EQ(messages.shown.size(), 1u) << "only the reminder's question";
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Toolbar, ABackupAcceptedAtTheExitWithoutABackupWindowIsAnsweredNotSilent) {
    // BACK1 isn't registered here, so the Yes leads to a second message: shown[0] is the reminder,
    // shown[1] the notice that the window is unknown.
    messages.answers = {core::kAnswerYes};
    window->button(0)->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Non identificato ");
    EXPECT_EQ(messages.shown[1].style, core::kStyleInformation);
    EXPECT_TRUE(ended.empty()) << "the backup was chosen: the program stays open";
}

TEST_F(Toolbar, CompanyCodeOnAClickOfTheYearAndADoubleClickOfTheCompany) {
    core::gCompanyCode = "AC";
    // Sends the event straight to the label and returns once it is handled, so messages can be
    // checked on the next line.
    auto click = [](QWidget* w, QEvent::Type type) {
        QMouseEvent event(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    };
    // A single click on Label4 must stay silent. The double click on it and the single click on
    // Label2 then add one message each, which makes two.
    click(window->Label4, QEvent::MouseButtonRelease);
    EXPECT_TRUE(messages.shown.empty());
    click(window->Label4, QEvent::MouseButtonDblClick);
    click(window->Label2, QEvent::MouseButtonRelease);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Codice azienda: AC");
    EXPECT_EQ(messages.shown[1].style, core::kStyleInformation);
}

TEST_F(Toolbar, StatusFieldsFollowTheCentreOfTheWindow) {
    // 800 pixels are 12000 twips at 15 to the pixel, so the centre is 6000. Line5 stands on it,
    // with Line1 and Line6 960 twips to either side (5040 and 6960). Label2 and Label3 start 120
    // twips after their line, Label4 240.
    window->resize(800, 600);  // 12000 twips wide
    EXPECT_EQ(window->Line1->x(), core::Px(5040));
    EXPECT_EQ(window->Line2->x(), core::Px(5049));
    EXPECT_EQ(window->Label2->x(), core::Px(5160));
    EXPECT_EQ(window->Line5->x(), core::Px(6000));
    EXPECT_EQ(window->Line3->x(), core::Px(6009));
    EXPECT_EQ(window->Label3->x(), core::Px(6120));
    EXPECT_EQ(window->Line6->x(), core::Px(6960));
    EXPECT_EQ(window->Line4->x(), core::Px(6969));
    EXPECT_EQ(window->Label4->x(), core::Px(7200));
    EXPECT_EQ(window->Label1->x(), core::Px(240));
}

TEST_F(Toolbar, LookRules) {
    // The colour's low byte is red: 0x0000FF must come out as QColor(255, 0, 0). It is checked
    // after the next call, which must leave it in place when its last argument is 0.
    window->ApplyStatusBarAndColour(0, 0x0000FF);
    EXPECT_TRUE(window->XPPanel3->isHidden());
    window->ApplyToolbarAndPictures(2, 0, 0);
    EXPECT_TRUE(window->Picture5->isHidden()) << "only 1 shows the toolbar";
    EXPECT_TRUE(window->PictureX->pixmap().isNull()) << "style 0 keeps PictureX as it was";
    EXPECT_EQ(window->MDIClient->background().color(), QColor(255, 0, 0));
    window->ApplyStatusBarAndColour(1, 0);
    window->ApplyToolbarAndPictures(1, 2, 1);
    EXPECT_FALSE(window->XPPanel3->isHidden());
    EXPECT_FALSE(window->Picture5->isHidden());
    // Compared as images because QPixmap has no equality operator.
    EXPECT_EQ(window->PictureX->pixmap().toImage(), window->Picture3->pixmap().toImage());
    EXPECT_FALSE(window->MDIClient->background().texture().isNull());
}

// The main background is drawn as far as the area shows; what shows is the whole picture's
// top-left part, and an area larger than the picture gets the whole picture.
TEST_F(Toolbar, MainBackgroundShowsTheWholePicturesPartAsTheAreaGrows) {
    const QImage whole = MainBackgroundPicture().toImage();
    ASSERT_EQ(whole.size(), QSize(2000, 1400));
    window->ApplyToolbarAndPictures(1, 1, 1);
    // The part already drawn depends on the viewport's size at this moment, so the expected size
    // starts from it.
    QSize drawn = window->MDIClient->viewport()->size();
    // The sizes are a small area, one that grows in width only, and one beyond the picture. From a
    // drawn part of 800 x 500, say, they would give 800 x 500, 1100 x 500 and 2000 x 1400.
    for (const QSize area : {QSize(300, 200), QSize(1100, 150), QSize(2400, 1600)}) {
        window->MDIClient->viewport()->resize(area);
        // Both calls work on width and height separately: boundedTo caps the area at the picture,
        // expandedTo keeps the larger extent reached so far.
        drawn = drawn.expandedTo(area.boundedTo(whole.size()));  // the part drawn never shrinks
        const QImage shown = window->MDIClient->background().texture().toImage();
        EXPECT_EQ(shown.size(), drawn);
        EXPECT_EQ(shown, whole.copy(QRect(QPoint(0, 0), shown.size())));
    }
}

}  // namespace
}  // namespace main_window
