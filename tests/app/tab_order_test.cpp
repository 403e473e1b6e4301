// The Tab key follows the screen in every window of the program: from the window's first
// control it goes through the controls as they read, top to bottom and, along a line, left to
// right, a form in columns column after column, a group of options where its first option
// reads; Shift+Tab goes back the same way. A window whose order is fixed otherwise is named in
// OwnOrders() with the order it keeps, a form in columns in ColumnForms().
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <any>
#include <memory>
#include <vector>

#include "accounts/windows/chart_entry_deletion_window.h"
#include "app/registered_windows.h"
#include "core/runtime.h"
#include "core/windows/window_runtime.h"
#include "deadlines/new_deadline_proposal.h"
#include "documents/registration_to_revise.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/number_edit.h"
#include "program_fixture.h"
#include "receipts_payments/windows/outside_vat_window.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

// The windows whose Tab order is fixed otherwise than by the screen, with the reason: the
// controls named come in this order (the others follow the screen among themselves).
struct OwnOrder {
    QStringList windows;
    QStringList controls;
    const char* reason;
};
std::vector<OwnOrder> OwnOrders() {
    std::vector<OwnOrder> orders = {
        {{"SCELTA"},
         {"command1", "Combo1", "Combo2"},
         "OK first: Enter takes the company proposed"},
        {{"PROGRES"}, {"command2", "command1", "nprot_1"}, "OK first: it has the focus at opening"},
        {{"REGSCA", "REGSCA2"},
         {"text1", "Text2F", "Text2", "text3", "text4", "Text5", "command1", "Command2", "Option1",
          "Option2", "Option3", "Option4"},
         "the deadline first, the choices of party and kind above it last"},
        {{"VARSCA"},
         {"text1", "Text2", "text3", "command1", "command2", "command3", "Option1", "Option3",
          "List1"},
         "the from-date and the change first, the choice and the list last"},
        {{"mcyy", "mcyy2"},
         {"text1", "text20", "Text6", "Text5", "command1", "command2", "Option1", "Option2",
          "Option3"},
         "the registration first, the choice of register above it last"},
        {{"mcco", "mcco2"},
         {"command1", "command2", "Check1"},
         "the box above the buttons after them"},
        {{"MCFA"},
         {"text50", "text200", "Command5", "Command6"},
         "the non-deductible VAT entry: its account before the description beside the amount"},
        {{"rtiva"},
         {"command1", "command2", "text1_0"},
         "the buttons, the rows, then the boxes from the last row up"},
    };
    for (int row = 24; row >= 0; --row) orders.back().controls << QStringLiteral("Check1_%1").arg(row);
    return orders;
}

// The forms laid out in columns (each field with its label on its left, the labels and the
// fields of a column each on one left edge): Tab goes down the left column, then down the next,
// the fields named here one after the other where the first of them reads.
struct ColumnForm {
    QStringList windows;
    QStringList fields;
};
std::vector<ColumnForm> ColumnForms() {
    return {
        {{"REGBENE", "VARBENE"},
         {"text1", "text2", "text3", "text4", "text5", "text6", "text7", "text9"}},
        {{"SOLL"}, {"text2", "text4", "text3"}},
        {{"REGPF"}, {"text4", "text2"}},
        {{"REGBP"},
         {"text1_1", "text1_2", "text1_3", "text1_4", "text1_5", "text1_6", "text1_7", "text1_8",
          "text1_9", "text1_10", "text1_11", "text1_12"}},
    };
}

// How the controls read: two controls stand on one line when their heights overlap by more
// than half the lower one's; along a line the left one reads first, else the higher one.
bool ReadsBefore(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (overlap * 2 > std::min(a.height(), b.height())) return a.left() < b.left();
    return a.top() < b.top();
}

// The widgets from `w` up to `window`, `w` first.
std::vector<QWidget*> Lineage(QWidget* w, QWidget* window) {
    std::vector<QWidget*> line;
    for (; w && w != window; w = w->parentWidget()) line.push_back(w);
    line.push_back(window);
    return line;
}

// Whether `b` reads before `a` on the screen: compared as the two blocks of their nearest
// common container that hold them (the pages of a tab control in the order of their tabs).
bool ReadsBefore(QWidget* b, QWidget* a, QWidget* window) {
    const std::vector<QWidget*> fromA = Lineage(a, window);
    const std::vector<QWidget*> fromB = Lineage(b, window);
    for (std::size_t i = 1; i < fromB.size(); ++i) {
        const auto common = std::find(fromA.begin(), fromA.end(), fromB[i]);
        if (common == fromA.end()) continue;
        if (common == fromA.begin()) return false;  // b inside a: one stop
        QWidget* blockA = *(common - 1);
        QWidget* blockB = fromB[i - 1];
        if (auto* pages = qobject_cast<QStackedWidget*>(fromB[i]))
            return pages->indexOf(blockB) < pages->indexOf(blockA);
        return ReadsBefore(blockB->geometry(), blockA->geometry());
    }
    return false;
}

// A control that Tab stops on in some state of the window: it takes the focus by Tab itself.
// Hidden and disabled ones count, since they stop where they stand once shown or enabled, and so
// do those on the pages of a tab control behind the one in front. The tab bars are left to the
// keys that change the tab. A control made of others that hands the focus to one of them (a
// calendar) is one stop: the one it hands the focus to, where the control stands.
bool IsTabStop(QWidget* w, QWidget* window) {
    if (!window->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QTabBar*>(w->parentWidget())) return false;
    for (QWidget* up = w->parentWidget(); up != window; up = up->parentWidget())
        if (up->focusProxy() && up->isAncestorOf(up->focusProxy()) && up->focusProxy() != w)
            return false;
    return true;
}

// The options that exclude `w` (itself among them) when it is an option of a group of more
// than one; else nothing.
QList<QAbstractButton*> OptionGroupOf(QWidget* w) {
    auto* option = qobject_cast<QRadioButton*>(w);
    if (!option) return {};
    QList<QAbstractButton*> group;
    if (option->group())
        group = option->group()->buttons();
    else if (option->autoExclusive())
        for (QRadioButton* sibling :
             option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && !sibling->group()) group << sibling;
    return group.size() > 1 ? group : QList<QAbstractButton*>{};
}

// Where a control stands for the reading order: an option of a group where the group's first
// option reads, whichever is chosen.
QWidget* ReadingPlace(QWidget* w, QWidget* window) {
    QWidget* place = w;
    for (QAbstractButton* option : OptionGroupOf(w))
        if (ReadsBefore(option, place, window)) place = option;
    return place;
}

std::vector<QWidget*> Chain(QWidget* window, bool backwards) {
    std::vector<QWidget*> chain;
    for (QWidget* w = backwards ? window->previousInFocusChain() : window->nextInFocusChain();
         w && w != window; w = backwards ? w->previousInFocusChain() : w->nextInFocusChain())
        if (IsTabStop(w, window)) chain.push_back(w);
    return chain;
}

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// What is wrong with the Tab order of `window`, one line a fault; empty when nothing is.
QStringList TabOrderFaults(QWidget* window) {
    const QString name = window->objectName();
    std::vector<QWidget*> chain = Chain(window, false);
    QStringList faults;
    std::vector<QWidget*> back = Chain(window, true);
    std::reverse(back.begin(), back.end());
    if (back != chain) faults << name + QStringLiteral(": Shift+Tab does not go back the way Tab came");

    const std::vector<OwnOrder> orders = OwnOrders();
    const auto own = std::find_if(orders.begin(), orders.end(),
                                  [&](const OwnOrder& o) { return o.windows.contains(name); });
    if (own != orders.end()) {
        // The controls named that Tab stops on (of a group of options, the one chosen).
        QStringList wanted;
        for (const QString& control : own->controls)
            if (std::any_of(chain.begin(), chain.end(),
                            [&](const QWidget* w) { return w->objectName() == control; }))
                wanted << control;
        QStringList named;
        for (QWidget* w : chain)
            if (wanted.contains(w->objectName())) named << w->objectName();
        if (named != wanted)
            faults << name + QStringLiteral(": ") + named.join(' ') + QStringLiteral(" instead of ") +
                          wanted.join(' ') + QStringLiteral(" (") + QString::fromUtf8(own->reason) +
                          QStringLiteral(")");
        std::erase_if(chain, [&](QWidget* w) { return wanted.contains(w->objectName()); });
    }
    // A form in columns: its fields one after the other in the order named; the first of
    // them stands for the form among the other controls.
    const std::vector<ColumnForm> forms = ColumnForms();
    const auto form = std::find_if(forms.begin(), forms.end(),
                                   [&](const ColumnForm& f) { return f.windows.contains(name); });
    if (form != forms.end()) {
        QStringList read;
        for (QWidget* w : chain) read << w->objectName();
        const qsizetype first = read.indexOf(form->fields.front());
        if (first < 0 || read.mid(first, form->fields.size()) != form->fields)
            faults << name + QStringLiteral(": ") + read.join(' ') +
                          QStringLiteral(" instead of the columns ") + form->fields.join(' ');
        std::erase_if(chain, [&](QWidget* w) {
            return w->objectName() != form->fields.front() &&
                   form->fields.contains(w->objectName());
        });
    }
    // A group of options stands in the chain with its options together, so that the one
    // chosen, whichever it is, is reached at the same place.
    std::vector<QWidget*> all;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        all.push_back(w);
    for (QWidget* w : all) {
        const QList<QAbstractButton*> group = OptionGroupOf(w);
        if (group.isEmpty() || w != group.front()) continue;
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (group.contains(qobject_cast<QAbstractButton*>(all[i]))) at.push_back(i);
        if (!at.empty() && at.back() - at.front() + 1 != at.size())
            faults << name + QStringLiteral(": the options of ") + Name(w) +
                          QStringLiteral(" stand apart in the chain");
    }
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (ReadsBefore(ReadingPlace(chain[i], window), ReadingPlace(chain[i - 1], window), window))
            faults << name + QStringLiteral(": ") + Name(chain[i]) + QStringLiteral(" after ") +
                          Name(chain[i - 1]);
    return faults;
}

// The window built as the registry builds it, with an empty value of the kind it takes.
QStringList FaultsOfRegisteredWindow(const QString& name, MessageRecorder& messages) {
    QStringList faults;
    const QString fault = VisitRegisteredWindow(
        name, messages, [&](QWidget& window) { faults << TabOrderFaults(&window); });
    if (!fault.isEmpty()) faults << fault;
    return faults;
}

class TabOrderTest : public ProgramTest {
protected:

    // The window opened by its menu key in the main window, with the keyboard in it.
    QWidget* OpenByKey(const char* key, const char* window) {
        ShowMain();
        main_window::RunMenuKey(QString::fromLatin1(key));
        QApplication::processEvents();
        return main_window::OpenWindow(QString::fromLatin1(window));
    }

    static QString Focused() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // Presses Tab (or Shift+Tab) `times` times in the control that has the focus.
    static void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
    }

};

TEST_F(TabOrderTest, EveryRegisteredWindowTakesTabInTheOrderItsControlsReadOnTheScreen) {
    const QStringList names = main_window::RegisteredWindowNames();
    ASSERT_GT(names.size(), 100);
    QStringList faults;
    for (const QString& name : names) {
        // The company choice at last: it closes the company in use.
        if (name == QLatin1String("SCELTA")) continue;
        faults << FaultsOfRegisteredWindow(name, messages);
    }
    faults << FaultsOfRegisteredWindow(QStringLiteral("SCELTA"), messages);
    EXPECT_TRUE(faults.empty()) << faults.join('\n').toStdString();
}

// The register prints: the first page number, on the line of its box, comes right after it;
// "Stampa: <year>/numero" opens unticked and disabled and is reached and ticked only while the
// sheets are numbered.
TEST_F(TabOrderTest, TheFirstPageNumberFollowsItsBoxInTheRegisterPrints) {
    for (const auto& [key, name] : {std::pair{"e4", "STRIA"}, std::pair{"e3", "STRIV"},
                                    std::pair{"e5", "STRIC"}}) {
        SCOPED_TRACE(name);
        QWidget* window = OpenByKey(key, name);
        ASSERT_NE(window, nullptr);
        auto* box = window->findChild<QCheckBox*>(QStringLiteral("Check4"));
        auto* number = window->findChild<platform::NumberEdit*>(QStringLiteral("text10"));
        auto* yearBox = window->findChild<QCheckBox*>(QStringLiteral("Check5"));
        ASSERT_TRUE(box && number && yearBox);
        EXPECT_FALSE(yearBox->isEnabled());
        EXPECT_FALSE(yearBox->isChecked());
        // The window opens in the month group, at the month chosen.
        EXPECT_EQ(Focused(), QStringLiteral("mese%1").arg(core::runtime::Now().date().month()));
        for (int presses = 0; presses < 20 && Focused() != box->objectName(); ++presses)
            Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), box->objectName());
        Press(Qt::Key_Space);
        ASSERT_TRUE(box->isChecked());
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), number->objectName());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        EXPECT_EQ(number->value(), 12);
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), yearBox->objectName());
        Press(Qt::Key_Space);
        EXPECT_TRUE(yearBox->isChecked());
        Press(Qt::Key_Backtab, 2);
        EXPECT_EQ(Focused(), box->objectName());
        Press(Qt::Key_Space);  // the sheets no longer numbered
        EXPECT_FALSE(yearBox->isEnabled());
        EXPECT_FALSE(yearBox->isChecked());
        Press(Qt::Key_Tab);  // past the number and the year box, both disabled
        EXPECT_NE(Focused(), yearBox->objectName());
        window->close();
        QApplication::processEvents();
    }
}

// "Stampa scadenzario": each group of options keeps its place in the Tab chain whichever of its
// options is chosen, so that a count of Tabs that reached a control reaches it again.
TEST_F(TabOrderTest, AGroupOfOptionsKeepsItsPlaceWhicheverOptionIsChosen) {
    const auto groupOf = [](const QString& control) -> QString {
        for (const auto& [group, options] :
             {std::pair{"parti", QStringList{"Option1", "Option3"}},
              std::pair{"ambito", QStringList{"Option6", "Option7"}},
              std::pair{"pagamento", QStringList{"Option2", "Option4", "Option5"}}})
            if (options.contains(control)) return QString::fromLatin1(group);
        return control;
    };
    const QStringList choices[] = {{}, {"Option3"}, {"Option4"}, {"Option3", "Option5"}};
    QStringList expected;
    for (const QStringList& chosen : choices) {
        SCOPED_TRACE(chosen.join(' ').toStdString());
        QWidget* window = OpenByKey("f4", "STSCAD");
        ASSERT_NE(window, nullptr);
        for (const QString& option : chosen) {
            auto* button = window->findChild<QRadioButton*>(option);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            ASSERT_TRUE(button->isChecked());
        }
        window->findChild<QWidget*>(QStringLiteral("text1"))->setFocus(Qt::OtherFocusReason);
        QStringList stops{Focused()};
        for (int presses = 0; presses < 8; ++presses) {
            Press(Qt::Key_Tab);
            stops << groupOf(Focused());
        }
        if (expected.isEmpty()) expected = stops;
        EXPECT_EQ(stops, expected);
        EXPECT_EQ(stops.mid(2, 3), (QStringList{"parti", "ambito", "pagamento"}));
        window->close();
        QApplication::processEvents();
    }
}

// The settlement: the period first (the kind, the quarter, the month, each group entered at
// its chosen option), then "Definitiva"; Shift+Tab from "Definitiva" goes back to the period,
// never to "&Annulla".
TEST_F(TabOrderTest, TheSettlementPeriodComesFirstAndShiftTabFromDefinitivaReachesIt) {
    for (const bool quarterly : {false, true}) {
        SCOPED_TRACE(quarterly ? "quarterly" : "monthly");
        QWidget* window = OpenByKey("e6", "LIQIVA");
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(Focused(), "Option1");  // "Mensile"
        if (quarterly) {
            Press(Qt::Key_Down);  // "Trimestrale"
            ASSERT_EQ(Focused(), "Option2");
        }
        // The period's groups as they read, each at the option chosen where it is enabled.
        QStringList expected{Focused()};
        for (const char* group : {"trim", "mese"})
            for (QRadioButton* option : window->findChildren<QRadioButton*>())
                if (option->objectName().startsWith(QLatin1String(group)) && option->isChecked() &&
                    option->isEnabled())
                    expected << option->objectName();
        expected << "Check1";
        QStringList stops{Focused()};
        for (int presses = 0; presses < 10 && Focused() != QLatin1String("Check1"); ++presses) {
            Press(Qt::Key_Tab);
            stops << Focused();
        }
        EXPECT_EQ(stops, expected);
        Press(Qt::Key_Backtab);
        EXPECT_EQ(Focused(), expected[expected.size() - 2]);
        Press(Qt::Key_Tab, 4);  // the other boxes, then "Ventilazione Iva" unticked
        EXPECT_EQ(Focused(), "Check2");
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), "Text1");  // the notes
        window->close();
        QApplication::processEvents();
    }
}

}  // namespace
