// The print-choice part of the report windows: what "OK" refuses before it prints, the
// preview box handed on, "&Annulla" printing nothing, and the Tab order the parts give.
#include "core/windows/print_choice.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/dates.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/message_recorder.h"

namespace {

// A report window: its own field, two dates checked by "OK", an option pair, the preview box.
// `prints` counts the prints and `previewed` holds the box as the last print read it.
template <class Base = QWidget>
struct ChoiceWindow {
    // The default null key leaves the choice of period comparison to PrintChoice; a test passes
    // its own function to compare the two dates by another key.
    explicit ChoiceWindow(QString (*periodKey)(const QString&) = nullptr) {
        // Made before the PrintChoice parts, so it heads the window's Tab chain and holds the
        // first focus; making it later would break the Tab order test.
        own = new QLineEdit(&window);
        own->setObjectName(QStringLiteral("text9"));
        // The order of `parts` is the contract here: it sets the Tab order and the index of the
        // dates, so "text1" is date(0) and "text2" is date(1). Only the first date has an initial
        // text, which is why tests that expect a print fill in the second one.
        choice = new core::PrintChoice(
            &window,
            {.parts = {own,
                       core::ChoiceDate{.caption = {"Label1", "Dalla data:", 240, 600, 1300},
                                        .name = "text1",
                                        .left = 1600,
                                        .top = 600,
                                        .initial = [] { return QStringLiteral("01/01/2024"); },
                                        .okCheck = core::DateCheck::Range1900To2099},
                       core::ChoiceDate{.caption = {"Label2", "Alla data:", 240, 1000, 1300},
                                        .name = "text2",
                                        .left = 1600,
                                        .top = 1000,
                                        .okCheck = core::DateCheck::Range1900To2099},
                       core::ChoiceBox{.kind = core::ChoiceBox::Kind::Option,
                                       .name = "Option1",
                                       .caption = "Clienti",
                                       .left = 240,
                                       .top = 1400,
                                       .width = 1500,
                                       .checked = true},
                       core::ChoiceBox{.kind = core::ChoiceBox::Kind::Option,
                                       .name = "Option2",
                                       .caption = "Fornitori",
                                       .left = 1800,
                                       .top = 1400,
                                       .width = 1500},
                       core::ChoicePreview{.left = 240, .top = 1800}},
             .buttons = {.okLeft = 600, .cancelLeft = 2400, .top = 2400},
             .periodInOrder = true,
             .periodKey = periodKey,
             .before = [this] { return !refuseBefore; },
             .print =
                 [this] {
                     // Runs only when OK has passed its checks, so `choice` is already assigned
                     // although the lambda is written inside the expression that creates it. It
                     // captures `this`, so the struct must stay where it was built.
                     ++prints;
                     previewed = choice->isPreview();
                 }});
        // Focus and key events need a shown, active window; processing the events lets both take
        // effect before a test looks at the focus.
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    // Owns `own` as its child, so a test deletes nothing by hand. The base is QWidget or QDialog,
    // because cancelling ends the two differently.
    Base window;
    QLineEdit* own;
    core::PrintChoice* choice;
    // Turned round by the `before` callback: true makes it return false, which stops OK.
    bool refuseBefore = false;
    int prints = 0;
    bool previewed = false;
};

TEST(PrintChoice, BuildsItsPartsWithTheirNamesCaptionsAndPlaces) {
    ChoiceWindow<> w;
    // Captions are numbered with their dates from zero, so 1 is the caption of the second date.
    const QLabel* label = w.choice->caption(1);
    EXPECT_EQ(label, w.window.findChild<QLabel*>(QStringLiteral("Label2")));
    EXPECT_EQ(label->text(), "Alla data:");
    // Fifteen layout units make one pixel, rounded to the nearest: 240 gives 16, 1000 gives 67
    // (66.67) and 1300 gives 87 (86.67). The height of 19 is not in the part's description.
    EXPECT_EQ(label->geometry(), QRect(16, 67, 87, 19));
    EXPECT_EQ(w.choice->date(0)->objectName(), "text1");
    EXPECT_EQ(w.choice->date(0)->text(), "01/01/2024");
    EXPECT_EQ(w.choice->date(1)->text(), core::kNoDate) << "no initial text: no date";
    EXPECT_EQ(w.choice->date(1)->geometry(), QRect(107, 67, 100, 21));
    // The window gives the preview box only a place, so its name and caption come from
    // PrintChoice. The same holds for the two buttons below, whose names differ in the case of
    // their first letter.
    EXPECT_EQ(w.choice->preview()->objectName(), "Check1");
    EXPECT_EQ(w.choice->preview()->text(), "Anteprima di stampa");
    EXPECT_FALSE(w.choice->preview()->isChecked());
    EXPECT_EQ(w.choice->ok()->objectName(), "command1");
    EXPECT_EQ(w.choice->ok()->text(), "OK");
    EXPECT_EQ(w.choice->cancel()->objectName(), "Command2");
    EXPECT_EQ(w.choice->cancel()->text(), "&Annulla");
    // The same scale applies to the buttons: left 600 gives 40 and top 2400 gives 160.
    EXPECT_EQ(w.choice->ok()->geometry(), QRect(40, 160, 97, 25));
    EXPECT_EQ(w.choice->option("Option1"), w.window.findChild<QRadioButton*>("Option1"));
    // A lookup by name also checks the kind: an option asked for as a check box gives null, and so
    // does a name that no part carries.
    EXPECT_EQ(w.choice->check("Option1"), nullptr);
    EXPECT_EQ(w.choice->option("Check9"), nullptr);
}

TEST(PrintChoice, OptionsOfOneGroupExcludeEachOther) {
    ChoiceWindow<> w;
    // Option1 starts checked, so one click on the other has to clear it as well.
    w.choice->option("Option2")->click();
    EXPECT_FALSE(w.choice->option("Option1")->isChecked());
    EXPECT_TRUE(w.choice->option("Option2")->isChecked());
}

TEST(PrintChoice, OkRefusesTheDatesAsTheReportWindowsDoAndPrintsNothing) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;  // nullptr: printed
        int focusDate;        // the date the focus goes back to
    };
    // Each refused row isolates one rule: a day that does not exist, a year below 1900, an empty
    // second date, and a period one day the wrong way round. The last two rows hold the limits
    // that still print: a period of a single day, and a final date in 2099.
    const Case cases[] = {
        {"31/02/2024", "31/03/2024", "La data inserita non è valida", 0},
        {"01/01/1899", "31/03/2024", "La data inserita non è valida", 0},
        {"01/01/2024", "__/__/____", "La data inserita non è valida", 1},
        {"31/03/2024", "30/03/2024", "La data finale è minore della data iniziale", 1},
        {"31/03/2024", "31/03/2024", nullptr, 0},
        {"01/01/2024", "01/01/2099", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        // A new window for each row starts the print count and the focus afresh.
        ChoiceWindow<> w;
        MessageRecorder messages;
        int beeps = 0;
        core::runtime::SetBeepHandler([&] { ++beeps; });
        w.choice->date(0)->setText(QString::fromLatin1(c.from));
        w.choice->date(1)->setText(QString::fromLatin1(c.to));
        w.choice->ok()->click();
        // Removed before the checks, because the handler refers to the local `beeps` and a failed
        // ASSERT below leaves the test at once.
        core::runtime::SetBeepHandler({});
        if (!c.message) {
            EXPECT_EQ(w.prints, 1);
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        EXPECT_EQ(w.prints, 0);
        // An ASSERT, since the lines after it read the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, "Errore");
        EXPECT_GE(beeps, 1);
        // Asks the window for its own focus child, so the result does not depend on which window
        // is active. For a reversed period the focus goes to the final date, not the initial one.
        EXPECT_EQ(w.window.focusWidget(), w.choice->date(c.focusDate));
        EXPECT_TRUE(w.window.isVisible());
    }
}

TEST(PrintChoice, TheWindowsOwnChecksComeFirstAndStopOkSilently) {
    ChoiceWindow<> w;
    MessageRecorder messages;
    w.refuseBefore = true;
    // 31 February would bring up the invalid date message if the dates were looked at, so an empty
    // recorder shows that `before` ran first and ended the confirmation.
    w.choice->date(0)->setText(QStringLiteral("31/02/2024"));
    w.choice->Confirm();
    EXPECT_EQ(w.prints, 0);
    EXPECT_TRUE(messages.shown.empty()) << "the dates were not checked";
}

TEST(PrintChoice, ThePeriodIsInOrderByTheWindowsKey) {
    // Two-digit years: 1985 stands after 2020 on the short key, before it on the full key.
    for (const auto& [key, prints] :
         {std::pair{&core::ShortDateToKey, 0}, std::pair{&core::DateToKey, 1}}) {
        ChoiceWindow<> w(key);
        MessageRecorder messages;
        w.choice->date(0)->setText(QStringLiteral("01/01/1985"));
        w.choice->date(1)->setText(QStringLiteral("01/01/2020"));
        w.choice->Confirm();
        EXPECT_EQ(w.prints, prints);
    }
}

TEST(PrintChoice, ThePreviewBoxIsWhatThePrintReads) {
    ChoiceWindow<> w;
    // The second date starts empty and OK would refuse it, so it is filled before the first click.
    w.choice->date(1)->setText(QStringLiteral("31/12/2024"));
    w.choice->ok()->click();
    EXPECT_FALSE(w.previewed);
    // The box is clicked between two prints of the same window, which shows that it is read at
    // each print and not once when the window is built.
    w.choice->preview()->click();
    w.choice->ok()->click();
    EXPECT_TRUE(w.previewed);
    EXPECT_EQ(w.prints, 2);
}

TEST(PrintChoice, AnnullaPrintsNothingAndClosesTheWindowOrRejectsTheDialog) {
    {
        ChoiceWindow<> w;
        w.choice->date(1)->setText(QStringLiteral("31/12/2024"));
        w.choice->cancel()->click();
        EXPECT_EQ(w.prints, 0);
        EXPECT_FALSE(w.window.isVisible());
    }
    {
        ChoiceWindow<QDialog> w;
        // A new QDialog already has the result Rejected, so Accepted is set first; otherwise the
        // last check would pass even if the button never rejected the dialog.
        w.window.setResult(QDialog::Accepted);
        w.choice->cancel()->click();
        EXPECT_EQ(w.prints, 0);
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_EQ(w.window.result(), QDialog::Rejected);
    }
}

TEST(PrintChoice, TabGoesThroughThePartsInTheirOrderThenOkAndAnnulla) {
    ChoiceWindow<> w;
    // Option2 is absent on purpose: Tab enters a group of exclusive options at the checked one and
    // then leaves the group.
    const std::vector<QWidget*> order{w.own,
                                      w.choice->date(0),
                                      w.choice->date(1),
                                      w.choice->option("Option1"),
                                      w.choice->preview(),
                                      w.choice->ok(),
                                      w.choice->cancel()};
    w.own->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // last one really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    // Made first, the window's own control is still where the window opens.
    ChoiceWindow<> fresh;
    EXPECT_EQ(fresh.window.focusWidget(), fresh.own);
}

}  // namespace
