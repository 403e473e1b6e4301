// The toolbar, the status bar's fields and the exit command.
#include "main_window/toolbar.h"
#include "main_window_fixture.h"

#include "core/session.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QToolButton>

namespace mainwindow {
namespace {

using Toolbar = MainWindowFixture;

TEST_F(Toolbar, ButtonsInOrderWithTheirTooltipsAndPlaces) {
    QStringList tips;
    int lastLeft = -1;
    for (const ToolbarButtonSpec& spec : ToolbarButtons()) {
        QToolButton* button = window->button(spec.index);
        ASSERT_NE(button, nullptr);
        tips << button->toolTip();
        EXPECT_GT(button->x(), lastLeft);
        lastLeft = button->x();
        EXPECT_EQ(button->size(), QSize(33, 33));
    }
    EXPECT_EQ(tips, (QStringList{"Esci", "Disponi finestre", "Calcolatrice", "Riepilogo",
                                 "Agenda", "Notes", "Parametri", "Piano dei conti", "Backup",
                                 "Fattura vendita", "Fattura acquisto", "Nota credito cliente",
                                 "Nota credito fornitore", "Corrispettivo",
                                 "Importi fuori Iva"}));
    EXPECT_EQ(window->button(0)->x(), 16);
    EXPECT_EQ(window->button(20)->x(), 489);
}

TEST_F(Toolbar, WindowButtonsOpenTheMenusWindows) {
    RegisterFakes({"MCFA", "mcco", "LISTAPC"});
    window->button(14)->click();
    window->button(19)->click();
    window->button(8)->click();
    window->button(14)->click();
    EXPECT_EQ(ChildCount(), 3);
    EXPECT_NE(OpenWindow("mcco"), nullptr);
    window->button(13)->click();  // not built yet
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Non identificato ");
}

TEST_F(Toolbar, CascadeKeepsEachWindowsSizeAndStepsDownTheLastInFront) {
    RegisterFakes({"MCFA", "mcco"});
    window->button(14)->click();
    window->button(19)->click();
    const QSize before = OpenWindow("MCFA")->size();
    window->button(1)->click();
    QMdiSubWindow* first = qobject_cast<QMdiSubWindow*>(OpenWindow("MCFA")->parentWidget());
    QMdiSubWindow* second = qobject_cast<QMdiSubWindow*>(OpenWindow("mcco")->parentWidget());
    EXPECT_EQ(OpenWindow("MCFA")->size(), before);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_GT(second->y(), first->y());
    EXPECT_GT(second->x(), first->x());
}

TEST_F(Toolbar, NoCalculatorInstalledIsReportedAsALoadFailure) {
    QTemporaryDir program;
    QFile settings(program.path() + "/vemla.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[calcolatrice]\nprogrammi=vemla-calcolatrice-che-non-esiste\n");
    settings.close();
    runtime::SetProgramDir(program.path());
    window->button(2)->click();
    runtime::SetProgramDir({});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (53)");
    EXPECT_EQ(messages.shown[0].style, kStyleCritical);
}

TEST_F(Toolbar, BackupOnlyWhenNoOtherWindowIsVisible) {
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->button(21)->click();
    EXPECT_EQ(modalShown, QStringList{"BACK1"});
}

TEST_F(Toolbar, ExitWithOtherWindowsAsksAndOnlyYesEnds) {
    RegisterFakes({"MCFA"});
    window->button(14)->click();
    for (int answer : {int(kAnswerNo), int(kAnswerNone)}) {
        messages.answers = {answer};
        window->button(0)->click();
        EXPECT_TRUE(ended.empty());
        EXPECT_NE(OpenWindow("MCFA"), nullptr);
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Le finestre non risultano tutte chiuse. Terminare Vemla");
    EXPECT_EQ(messages.shown[0].style, kStyleQuestionNoDefault);
    EXPECT_EQ(messages.shown[0].title, "Vemla");
    EXPECT_EQ(beeps, 4);

    messages.answers = {kAnswerYes, kAnswerNo};  // leave; no backup now
    window->close();  // the window's close button runs the same exit
    EXPECT_EQ(ended, std::vector<int>{0});
    EXPECT_TRUE(window->isVisible()) << "the close request itself is cancelled";
}

TEST_F(Toolbar, ExitAloneAsksOnlyForTheBackup) {
    messages.answers = {kAnswerNo};
    window->button(0)->click();
    EXPECT_EQ(ended, std::vector<int>{0});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
}

TEST_F(Toolbar, ExitWithTheBackupAcceptedStaysOpenAfterTheBackupWindow) {
    RegisterFakes({}, {"BACK1"});
    messages.answers = {kAnswerYes};
    window->button(0)->click();
    EXPECT_EQ(modalShown, QStringList{"BACK1"});
    EXPECT_EQ(messages.shown.size(), 1u) << "only the reminder's question";
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Toolbar, ABackupAcceptedAtTheExitWithoutABackupWindowIsAnsweredNotSilent) {
    messages.answers = {kAnswerYes};
    window->button(0)->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Non identificato ");
    EXPECT_EQ(messages.shown[1].style, kStyleInformation);
    EXPECT_TRUE(ended.empty()) << "the backup was chosen: the program stays open";
}

TEST_F(Toolbar, CompanyCodeOnAClickOfTheYearAndADoubleClickOfTheCompany) {
    gCompanyCode = "AC";
    auto click = [](QWidget* w, QEvent::Type type) {
        QMouseEvent event(type, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &event);
    };
    click(window->Label4, QEvent::MouseButtonRelease);
    EXPECT_TRUE(messages.shown.empty());
    click(window->Label4, QEvent::MouseButtonDblClick);
    click(window->Label2, QEvent::MouseButtonRelease);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Codice azienda: AC");
    EXPECT_EQ(messages.shown[1].style, kStyleInformation);
}

TEST_F(Toolbar, StatusFieldsFollowTheCentreOfTheWindow) {
    window->resize(800, 600);  // 12000 twips wide
    EXPECT_EQ(window->Line1->x(), Px(5040));
    EXPECT_EQ(window->Line2->x(), Px(5049));
    EXPECT_EQ(window->Label2->x(), Px(5160));
    EXPECT_EQ(window->Line5->x(), Px(6000));
    EXPECT_EQ(window->Line3->x(), Px(6009));
    EXPECT_EQ(window->Label3->x(), Px(6120));
    EXPECT_EQ(window->Line6->x(), Px(6960));
    EXPECT_EQ(window->Line4->x(), Px(6969));
    EXPECT_EQ(window->Label4->x(), Px(7200));
    EXPECT_EQ(window->Label1->x(), Px(240));
}

TEST_F(Toolbar, LookRules) {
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
    EXPECT_EQ(window->PictureX->pixmap().toImage(), window->Picture3->pixmap().toImage());
    EXPECT_FALSE(window->MDIClient->background().texture().isNull());
}

}  // namespace
}  // namespace mainwindow
