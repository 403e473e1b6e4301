// The menu keys: which window each opens, single instances, and the exclusive, modal and
// parameter-chosen keys.
#include "main_window/command_dispatch.h"
#include "main_window_fixture.h"

#include "core/archives.h"

namespace mainwindow {
namespace {

using Dispatch = MainWindowFixture;

TEST_F(Dispatch, ChoosingAWindowTwiceBringsTheSameWindowForward) {
    RegisterFakes({"MCFA", "mcfv"});
    RunMenuKey("b3");
    QWidget* first = OpenWindow("MCFA");
    ASSERT_NE(first, nullptr);
    RunMenuKey("b1");
    RunMenuKey("b3");
    EXPECT_EQ(OpenWindow("MCFA"), first);
    EXPECT_EQ(ChildCount(), 2);
    EXPECT_EQ(window->MDIClient->activeSubWindow()->widget(), first);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dispatch, AClosedWindowOpensAfresh) {
    RegisterFakes({"MCFA"});
    RunMenuKey("b3");
    OpenWindow("MCFA")->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindow("MCFA"), nullptr);
    RunMenuKey("b3");
    EXPECT_NE(OpenWindow("MCFA"), nullptr);
    EXPECT_EQ(ChildCount(), 1);
}

struct ExclusiveCase {
    const char* key;
    const char* window;
    const char* refusal;
};

class ExclusiveKeys : public MainWindowFixture,
                      public ::testing::WithParamInterface<ExclusiveCase> {};

TEST_P(ExclusiveKeys, RefusedWithAnotherWindowOpenAndShownModallyAlone) {
    const ExclusiveCase& c = GetParam();
    RegisterFakes({"MCFA"}, {c.window});
    RunMenuKey("b3");

    RunMenuKey(c.key);
    EXPECT_EQ(beeps, 2) << "the dispatch's beep and the message window's";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(messages.shown[0].style, kStyleExclamation);
    EXPECT_EQ(messages.shown[0].title, "");
    EXPECT_TRUE(modalShown.isEmpty());

    // A window that is loaded but hidden does not count.
    qobject_cast<QMdiSubWindow*>(OpenWindow("MCFA")->parentWidget())->hide();
    RunMenuKey(c.key);
    EXPECT_EQ(modalShown, QStringList{c.window});
    EXPECT_EQ(messages.shown.size(), 1u);
}

const char* const kOther = "Tutte le finestre devono essere chiuse prima di effettuare "
                           "l'operazione richiesta";
INSTANTIATE_TEST_SUITE_P(
    Table, ExclusiveKeys,
    ::testing::Values(ExclusiveCase{"a1", "SCELTA", "Tutte le finestre devono essere chiuse"},
                      ExclusiveCase{"a2", "APRIAZ", "Tutte le finestre devono essere chiuse"},
                      ExclusiveCase{"b9", "ANN", kOther}, ExclusiveCase{"d4", "anpc", kOther},
                      ExclusiveCase{"e1", "rtiva", kOther}, ExclusiveCase{"e14", "varsi", kOther},
                      ExclusiveCase{"v2", "PASSW", kOther}, ExclusiveCase{"v16", "BACK1", kOther},
                      ExclusiveCase{"sc16", "ANNRA", kOther},
                      ExclusiveCase{"sv1", "APANNO", kOther}),
    [](const auto& info) { return std::string(info.param.window); });

TEST_F(Dispatch, ModalKeysOpenEvenWithOtherWindowsOpen) {
    RegisterFakes({"MCFA"}, {"LIQIVA1", "ANNCC", "ANNMOVCA", "SCANN", "ABOUT"});
    RunMenuKey("b3");
    for (const char* key : {"e7", "o7", "o11", "v12a", "z1"}) RunMenuKey(key);
    EXPECT_EQ(modalShown, (QStringList{"LIQIVA1", "ANNCC", "ANNMOVCA", "SCANN", "ABOUT"}));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(OpenWindow("LIQIVA1"), nullptr) << "a modal window is gone once closed";
}

TEST_F(Dispatch, PeriodicSettlementWindowByTheParameter) {
    RegisterFakes({"LIQIVA", "LIQIVAXX"});
    for (const auto& [value, expected] :
         std::vector<std::pair<double, QString>>{{1, "LIQIVAXX"}, {0, "LIQIVA"}, {2, "LIQIVA"}}) {
        ClearWindowRegistry();
        RegisterFakes({"LIQIVA", "LIQIVAXX"});
        gParametersReadBuffer.alternativeSettlementWindow = value;
        RunMenuKey("e6");
        EXPECT_NE(OpenWindow(expected), nullptr) << value;
        EXPECT_EQ(ChildCount(), 1) << value;
    }
}

TEST_F(Dispatch, NotesWindowByTheNotesMode) {
    struct Case {
        const char* mode;
        const char* opened;  // "" none
    };
    for (const Case& c : {Case{"1", "NOTES"}, Case{"0", "NOTES"}, Case{"2", "NOTES2"},
                          Case{"3", ""}}) {
        ClearWindowRegistry();
        RegisterFakes({"NOTES", "NOTES2"});
        gParametersReadBuffer.notesMode = c.mode;
        RunMenuKey("v6");
        EXPECT_EQ(ChildCount(), *c.opened ? 1 : 0) << c.mode;
        if (*c.opened) {
            EXPECT_NE(OpenWindow(c.opened), nullptr) << c.mode;
        }
    }
    EXPECT_TRUE(messages.shown.empty());

    gParametersReadBuffer.notesMode = "x";
    RunMenuKey("v6");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (13)");
    EXPECT_EQ(messages.shown[0].style, kStyleCritical);
}

TEST_F(Dispatch, UnknownKeysAndWindowsNotBuiltYetAnswerNonIdentificato) {
    RegisterFakes({"MCFA"});
    RunMenuKey("zz9");
    RunMenuKey("d1");  // a window nobody registered
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "non identificato zz9");
    EXPECT_EQ(messages.shown[0].style, kStyleInformation);
    EXPECT_EQ(messages.shown[1].text, "non identificato d1");
    EXPECT_EQ(ChildCount(), 0);
}

TEST_F(Dispatch, AWindowThatCannotLoadIsReportedAndTheMainWindowStaysUsable) {
    RegisterWindow("MCFA", []() -> QWidget* { throw std::runtime_error("no archive"); });
    RegisterFakes({"mcfv"});
    RunMenuKey("b3");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (5)");
    RunMenuKey("b1");
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(Dispatch, CustomerWindowsStartWithoutAPresetParty) {
    RegisterFakes({"VISCLI"});
    gPartyPreset = "00012";
    RunMenuKey("g1");
    EXPECT_EQ(gPartyPreset, "");
}

TEST_F(Dispatch, MenuItemsReachTheDispatchAndClearTheHint) {
    RegisterFakes({"STPC"});
    window->Label1->setText("F5 ricerca facilitata");
    window->Menu1->findChild<QAction*>("d5")->trigger();
    EXPECT_NE(OpenWindow("STPC"), nullptr);
    EXPECT_EQ(window->Label1->text(), "");
}

}  // namespace
}  // namespace mainwindow
