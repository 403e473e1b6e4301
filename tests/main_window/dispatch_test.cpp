// The menu keys: which window each opens, single instances, and the exclusive, modal and
// parameter-chosen keys.
#include "core/records/parameters_record.h"
#include "main_window/command_dispatch.h"
#include "main_window_fixture.h"
#include "support/fixtures/session_records.h"

namespace main_window {
namespace {

using Dispatch = MainWindowFixture;

TEST_F(Dispatch, ChoosingAWindowTwiceBringsTheSameWindowForward) {
    RegisterFakes({"MCFA", "mcfv"});
    RunMenuKey("b3");
    QWidget* first = OpenWindow("MCFA");
    ASSERT_NE(first, nullptr);
    // "b1" opens mcfv and puts it in front. Without this step MCFA would still be the active
    // window, and the check of activeSubWindow() would pass even if the second "b3" did nothing.
    RunMenuKey("b1");
    RunMenuKey("b3");
    EXPECT_EQ(OpenWindow("MCFA"), first);
    // One child for each of the two windows: a second MCFA would make three.
    EXPECT_EQ(ChildCount(), 2);
    EXPECT_EQ(window->MDIClient->activeSubWindow()->widget(), first);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Dispatch, AClosedWindowOpensAfresh) {
    RegisterFakes({"MCFA"});
    RunMenuKey("b3");
    OpenWindow("MCFA")->close();
    // A deferred deletion waits for an event loop, and none runs here. Sending those events by
    // hand, to every object, completes the close before the next lookup; otherwise the old window
    // could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindow("MCFA"), nullptr);
    RunMenuKey("b3");
    EXPECT_NE(OpenWindow("MCFA"), nullptr);
    // The count shows that the closed window left no empty frame behind in the main window.
    EXPECT_EQ(ChildCount(), 1);
}

// Every key of the menu with the window it opens and how ("e6" and "v6" with the parameters
// at 0 and "1").
const KeyCommand kEveryKey[] = {
    {"a1", "SCELTA", ShowMode::Exclusive}, {"a2", "APRIAZ", ShowMode::Exclusive},
    {"a3", "REGDATI", ShowMode::Modeless}, {"b1", "mcfv", ShowMode::Modeless},
    {"b2", "mcfvw", ShowMode::Modeless}, {"b3", "MCFA", ShowMode::Modeless},
    {"b4", "MCFAW", ShowMode::Modeless}, {"b5", "mcco", ShowMode::Modeless},
    {"b6", "mccv", ShowMode::Modeless}, {"b7", "MCCA", ShowMode::Modeless},
    {"b8", "mcyy", ShowMode::Modeless}, {"b8a", "VISREG", ShowMode::Modeless},
    {"b9", "ANN", ShowMode::Exclusive}, {"c1", "STASCHE", ShowMode::Modeless},
    {"c2", "RIEP1", ShowMode::Modeless}, {"c3", "riep2", ShowMode::Modeless},
    {"c3a", "PROGRES", ShowMode::Modeless}, {"c4", "REGBP", ShowMode::Modeless},
    {"c5", "riep3", ShowMode::Modeless}, {"sc1", "REGBENE", ShowMode::Modeless},
    {"sc2", "VARBENE", ShowMode::Modeless}, {"sc3", "VISBENE", ShowMode::Modeless},
    {"sc4", "ANNBENE", ShowMode::Exclusive}, {"sc5", "STABENE", ShowMode::Modeless},
    {"sc6", "AMMBENE", ShowMode::Modeless}, {"sc7", "ANNAMM", ShowMode::Modeless},
    {"sc8", "RIEPBENE", ShowMode::Modeless}, {"sc9", "ELENBENE", ShowMode::Modeless},
    {"sc10", "PIANOBENE", ShowMode::Modeless}, {"sc11", "DIMISBENE", ShowMode::Modeless},
    {"sc12", "REGRA", ShowMode::Modeless}, {"sc13", "VISRA", ShowMode::Modeless},
    {"sc14", "STARA", ShowMode::Modeless}, {"sc15", "STARA2", ShowMode::Modeless},
    {"sc16", "ANNRA", ShowMode::Exclusive}, {"d1", "RPC", ShowMode::Modeless},
    {"d2", "VARPC", ShowMode::Modeless}, {"d3", "vispc", ShowMode::Modeless},
    {"d4", "anpc", ShowMode::Exclusive}, {"d5", "STPC", ShowMode::Modeless},
    {"d6", "LISTAPC", ShowMode::Modeless}, {"e1", "rtiva", ShowMode::Exclusive},
    {"e2", "vistiva", ShowMode::Modeless}, {"e3", "STRIV", ShowMode::Modeless},
    {"e4", "STRIA", ShowMode::Modeless}, {"e5", "STRIC", ShowMode::Modeless},
    {"e6", "LIQIVA", ShowMode::Modeless}, {"e7", "LIQIVA1", ShowMode::Modal},
    {"e8", "VIVA", ShowMode::Modeless}, {"e9", "RIEPCORR", ShowMode::Modeless},
    {"e10", "REGCRED", ShowMode::Modeless}, {"e12", "ELENCO", ShowMode::Modeless},
    {"e13", "VARPROT", ShowMode::Modeless}, {"e14", "varsi", ShowMode::Exclusive},
    {"f1", "REGSCA", ShowMode::Modeless}, {"f2", "VARSCA", ShowMode::Modeless},
    {"f3", "VISSCA", ShowMode::Modeless}, {"f4", "STSCAD", ShowMode::Modeless},
    {"f5", "REGPF", ShowMode::Modeless}, {"g1", "VISCLI", ShowMode::Modeless},
    {"g2", "RCLIENTE", ShowMode::Modeless}, {"g3", "VARCLI", ShowMode::Modeless},
    {"g4", "sps", ShowMode::Modeless}, {"g5", "SOLL", ShowMode::Modeless},
    {"h1", "visforn", ShowMode::Modeless}, {"h2", "regforn", ShowMode::Modeless},
    {"h3", "varforn", ShowMode::Modeless}, {"h4", "spsforn", ShowMode::Modeless},
    {"o1", "REGMOVCC", ShowMode::Modeless}, {"o1a", "REGMVCC2", ShowMode::Modeless},
    {"o2", "VISMOVCC", ShowMode::Modeless}, {"o3", "STAMOVCC", ShowMode::Modeless},
    {"o4", "REGCC", ShowMode::Modeless}, {"o5", "VISCC", ShowMode::Modeless},
    {"o6", "VARCC", ShowMode::Modeless}, {"o7", "ANNCC", ShowMode::Modal},
    {"o8", "SITCC", ShowMode::Modeless}, {"o9", "VISMOVCA", ShowMode::Modeless},
    {"o10", "STAMOVCA", ShowMode::Modeless}, {"o11", "ANNMOVCA", ShowMode::Modal},
    {"v1", "AGENDA", ShowMode::Modeless}, {"v2", "PASSW", ShowMode::Exclusive},
    {"v3", "REGPAG", ShowMode::Modeless}, {"v3a", "ETIC", ShowMode::Modeless},
    {"v4", "NUMERAZ", ShowMode::Modeless}, {"v5", "Parges", ShowMode::Modeless},
    {"v6", "NOTES", ShowMode::Modeless}, {"v9", "RUBRICA", ShowMode::Modeless},
    {"v12", "VALL2", ShowMode::Exclusive}, {"v12a", "SCANN", ShowMode::Modal},
    {"v12b", "SCANN1", ShowMode::Modeless}, {"v13", "COPIAPC", ShowMode::Exclusive},
    {"v14", "cancella", ShowMode::Exclusive}, {"v15", "DUPLICA", ShowMode::Exclusive},
    {"v16", "BACK1", ShowMode::Exclusive}, {"v17", "BACK2", ShowMode::Exclusive},
    {"sv1", "APANNO", ShowMode::Exclusive}, {"sv2", "TRAPA", ShowMode::Exclusive},
    {"z1", "ABOUT", ShowMode::Modal},
};

// Each key is chosen with another window open, then (for the exclusive keys) with that
// window loaded but hidden: a modeless window opens as a child, a modal one opens at once,
// an exclusive one is refused with a beep and its message, then opens modally.
TEST_F(Dispatch, EveryKeyOpensItsWindowTheWayTheTableSays) {
    // These two values make "e6" open LIQIVA and "v6" open NOTES, as the table lists them; other
    // values lead to other windows or to none. They are set once and hold for the whole loop.
    ChangeSessionParameters([&](core::ParametersRecord& p) {
        p.alternativeSettlementWindow = 0;
        p.notesMode = "1";
    });
    for (const KeyCommand& c : kEveryKey) {
        SCOPED_TRACE(c.key);
        // Every key starts from the same state. The counts below depend on it: the windows of the
        // key before must be gone for ChildCount() to be 2, and its messages and beeps must not
        // add to this key's.
        ClearWindowRegistry();
        modalShown.clear();
        messages.shown.clear();
        beeps = 0;
        RegisterFakes({"ALTRA"});
        // Modeless windows go in the first list and are looked for among the children. Modal and
        // exclusive ones go in the second, and their showing is read from modalShown, which holds
        // names in the order shown.
        if (c.mode == ShowMode::Modeless)
            RegisterFakes({c.window});
        else
            RegisterFakes({}, {c.window});
        // This window is open and visible when the key is chosen, which is what tells an exclusive
        // key from a modal one.
        ShowModeless("ALTRA");

        RunMenuKey(c.key);
        switch (c.mode) {
        case ShowMode::Modeless:
            EXPECT_NE(OpenWindow(c.window), nullptr);
            // ALTRA and the window of the key, side by side.
            EXPECT_EQ(ChildCount(), 2);
            EXPECT_TRUE(modalShown.isEmpty());
            break;
        case ShowMode::Modal:
            // A modal key does not mind that ALTRA is open: its window is shown at the first
            // choice, and no message is expected at the end of the pass.
            EXPECT_EQ(modalShown, QStringList{c.window});
            break;
        case ShowMode::Exclusive: {
            EXPECT_TRUE(modalShown.isEmpty());
            EXPECT_EQ(beeps, 2) << "the dispatch's beep and the message window's";
            // A fatal check, because the lines after it index the first message.
            ASSERT_EQ(messages.shown.size(), 1u);
            // "a1" and "a2" are refused with the short sentence. Every other exclusive key, "b9"
            // for instance, gets the longer one, which also names the requested operation.
            const bool company = QLatin1String(c.key) == "a1" || QLatin1String(c.key) == "a2";
            EXPECT_EQ(messages.shown[0].text,
                      company ? "Tutte le finestre devono essere chiuse"
                              : "Tutte le finestre devono essere chiuse prima di effettuare "
                                "l'operazione richiesta");
            EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
            EXPECT_EQ(messages.shown[0].title, "");
            // The parent is the frame that holds ALTRA in the main window. Hiding it leaves the
            // window loaded but out of sight, so the second choice shows that only visible windows
            // stand in the way of an exclusive key.
            OpenWindow("ALTRA")->parentWidget()->hide();
            RunMenuKey(c.key);
            EXPECT_EQ(modalShown, QStringList{c.window});
            break;
        }
        }
        // An exclusive key has been chosen twice by now, yet one message is expected: the refusal.
        // The second choice must add none, and the other two modes must stay silent throughout.
        EXPECT_EQ(messages.shown.size(), c.mode == ShowMode::Exclusive ? 1u : 0u);
    }
}

TEST_F(Dispatch, PeriodicSettlementWindowByTheParameter) {
    RegisterFakes({"LIQIVA", "LIQIVAXX"});
    // Only 1 leads to LIQIVAXX. The value 2 is there to show that the parameter is compared with 1
    // and not merely tested for being other than zero.
    for (const auto& [value, expected] :
         std::vector<std::pair<double, QString>>{{1, "LIQIVAXX"}, {0, "LIQIVA"}, {2, "LIQIVA"}}) {
        ClearWindowRegistry();
        RegisterFakes({"LIQIVA", "LIQIVAXX"});
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.alternativeSettlementWindow = value; });
        RunMenuKey("e6");
        EXPECT_NE(OpenWindow(expected), nullptr) << value;
        // Together with the lookup above, a count of one rules out that both windows were opened.
        EXPECT_EQ(ChildCount(), 1) << value;
    }
}

TEST_F(Dispatch, NotesWindowByTheNotesMode) {
    struct Case {
        const char* mode;
        const char* opened;  // "" none
    };
    // "0" and "1" share a window, "2" has its own, and "3" opens nothing at all.
    for (const Case& c : {Case{"1", "NOTES"}, Case{"0", "NOTES"}, Case{"2", "NOTES2"},
                          Case{"3", ""}}) {
        ClearWindowRegistry();
        RegisterFakes({"NOTES", "NOTES2"});
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.notesMode = c.mode; });
        RunMenuKey("v6");
        // The first character of an empty string is its terminator, so the case of "3" expects no
        // child.
        EXPECT_EQ(ChildCount(), *c.opened ? 1 : 0) << c.mode;
        if (*c.opened) {
            EXPECT_NE(OpenWindow(c.opened), nullptr) << c.mode;
        }
    }
    // Mode "3" is therefore a silent choice and not an error.
    EXPECT_TRUE(messages.shown.empty());

    // A mode that is not a number ends in the critical message. Both windows are still registered
    // from the last pass, so the message comes from the mode and not from a window that could not
    // be found.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.notesMode = "x"; });
    RunMenuKey("v6");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (13)");
    EXPECT_EQ(messages.shown[0].style, core::kStyleCritical);
}

TEST_F(Dispatch, UnknownKeysAndWindowsNotBuiltYetAnswerNonIdentificato) {
    RegisterFakes({"MCFA"});
    RunMenuKey("zz9");
    // The key itself is in the menu, where it stands for RPC. With no such window registered it
    // gets the same answer as a key that does not exist, and the text names the key, not the
    // window.
    RunMenuKey("d1");  // a window nobody registered
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "non identificato zz9");
    EXPECT_EQ(messages.shown[0].style, core::kStyleInformation);
    EXPECT_EQ(messages.shown[1].text, "non identificato d1");
    EXPECT_EQ(ChildCount(), 0);
}

TEST_F(Dispatch, AWindowThatCannotLoadIsReportedAndTheMainWindowStaysUsable) {
    // The exception has to be caught inside the dispatch: if it left RunMenuKey the test would
    // fail there. The user is told through the general loading message, here with 5 at its end.
    RegisterWindow("MCFA", []() -> QWidget* { throw std::runtime_error("no archive"); });
    RegisterFakes({"mcfv"});
    RunMenuKey("b3");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (5)");
    RunMenuKey("b1");
    // The single child is mcfv, so the failed window left nothing behind in the main window.
    EXPECT_EQ(ChildCount(), 1);
}

TEST_F(Dispatch, CustomerWindowsStartWithoutAPresetParty) {
    for (const char* key : {"g1", "g3"}) {
        SCOPED_TRACE(key);
        // Counted afresh for each key and captured by reference, so the window must be created
        // before RunMenuKey returns.
        int opened = 0;
        for (const char* name : {"VISCLI", "VARCLI"})
            RegisterWindowTaking(name, [&opened](const std::any& party) {
                EXPECT_FALSE(party.has_value());
                ++opened;
                return new QWidget;
            });
        RunMenuKey(key);
        // Both windows are registered for both keys; a count of one shows that the key created
        // just one of them, and that the check of the party really ran.
        EXPECT_EQ(opened, 1);
    }
}

TEST_F(Dispatch, MenuItemsReachTheDispatchAndClearTheHint) {
    RegisterFakes({"STPC"});
    // Some text has to be there first, or the empty label at the end would prove nothing.
    window->Label1->setText("F5 ricerca facilitata");
    // The menu action is found by its object name, which is the key itself. Triggering it tests
    // the connection from the menu to the dispatch, which the tests calling RunMenuKey pass by.
    window->Menu1->findChild<QAction*>("d5")->trigger();
    EXPECT_NE(OpenWindow("STPC"), nullptr);
    EXPECT_EQ(window->Label1->text(), "");
}

}  // namespace
}  // namespace main_window
