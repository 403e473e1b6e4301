// The keyboard of every window, through windows of several subsystems opened by their menu
// keys: Enter presses the focused button; a date field takes typing at the day on every entry,
// day and month typed over a whole date keep its year, and after a refused date it gives no
// date of its own; Esc and Ctrl+F4 close the child windows;
// Ctrl+Tab and Ctrl+PgDn turn the tabs and change no value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/registered_windows.h"
#include "core/records/company_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/session_records.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/main_window.h"
#include "main_window/window_registry.h"
#include "platform/masked_edit.h"
#include "program_fixture.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/print_capture.h"
#include "support/fixtures/record_reads.h"

namespace {

class KeyboardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ShowMain();
    }

    QWidget* Open(const char* key, const char* name) {
        QApplication::setActiveWindow(main.get());
        main_window::RunMenuKey(QString::fromLatin1(key));
        QApplication::processEvents();
        return main_window::OpenWindow(QString::fromLatin1(name));
    }
    template <class T = QWidget>
    static T* Child(QWidget* window, const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Presses Tab until the control has the focus; false when the Tab chain never reaches it.
    static bool TabTo(QWidget* control) {
        for (int presses = 0; presses < 80 && !control->hasFocus(); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return control->hasFocus();
    }
    static void CloseAll() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString Year() const { return data.year(); }

};

// Enter and the keypad's Enter on the focused "OK" of function windows of three subsystems, to
// which the focus came by Tab: OK's action runs, seen by what it leaves ("Annulla" would only
// close the window): the register printed and its window open, the summary printed, the credit
// typed stored.
TEST_F(KeyboardTest, EnterPressesTheFocusedButton) {
    PrintCapture print(messages);
    enum class Effect { PrintsAndStays, PrintsAndCloses, StoresTheCredit };
    const struct {
        const char* key;
        const char* window;
        Qt::Key enter;
        Effect effect;
    } cases[] = {
        {"e4", "STRIA", Qt::Key_Return, Effect::PrintsAndStays},      // the purchase register
        {"sc14", "STARA", Qt::Key_Enter, Effect::PrintsAndCloses},    // the withholding summary
        {"e10", "REGCRED", Qt::Key_Return, Effect::StoresTheCredit},  // the previous year's credit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        if (c.effect == Effect::StoresTheCredit) {
            auto* amount = Child<QLineEdit>(window, "text1");
            ASSERT_NE(amount, nullptr);
            amount->setFocus();
            QTest::keyClicks(amount, QStringLiteral("321,5"));
        }
        auto* ok = Child<QPushButton>(window, "command1");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(TabTo(ok));
        print.printed.clear();
        messages.shown.clear();
        QTest::keyClick(ok, c.enter,
                        c.enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        CloseAll();
        const bool open = main_window::OpenWindow(QString::fromLatin1(c.window)) != nullptr;
        switch (c.effect) {
            case Effect::PrintsAndStays:
            case Effect::PrintsAndCloses:
                EXPECT_FALSE(print.printed.empty()) << "nothing printed";
                EXPECT_EQ(open, c.effect == Effect::PrintsAndStays);
                break;
            case Effect::StoresTheCredit: {
                EXPECT_FALSE(open);
                OwnHandle balances(core::YearArchiveName(QStringLiteral("si")));
                core::VatBalancesRecord stored;
                ASSERT_EQ(ReadById(QStringLiteral("1"), stored, balances), 0);
                EXPECT_EQ(stored.previousYearBalance, 321.5);
                break;
            }
        }
        if (window) window->close();
        CloseAll();
    }
}

// The annual VAT window shows "OK" as its default: Enter from its first check box presses it.
TEST_F(KeyboardTest, EnterInTheAnnualVatWindowPressesItsDefaultOk) {
    PrintCapture print(messages);
    QString focused;
    messages.otherDialogs = [&](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        auto* ok = Child<QPushButton>(&dialog, "command1");
        EXPECT_TRUE(ok && ok->isDefault());
        focused = QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        dialog.reject();
    };
    main_window::RunMenuKey(QStringLiteral("e7"));
    EXPECT_EQ(focused, "Check3");
    EXPECT_FALSE(print.printed.empty()) << "the settlement was not printed";
}

// The register prints and the settlement, windows of the main window's area: the preview box
// ticked by Space, Enter from it prints, as "OK" would.
TEST_F(KeyboardTest, EnterFromThePreviewBoxPrintsInTheRegisterAndSettlementWindows) {
    PrintCapture print(messages);
    for (const auto& [key, name] : {std::pair{"e4", "STRIA"}, std::pair{"e3", "STRIV"},
                                    std::pair{"e5", "STRIC"}, std::pair{"e6", "LIQIVA"}}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> window = Open(key, name);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(qobject_cast<QDialog*>(window.data()));
        QCheckBox* preview = nullptr;
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->text().startsWith(QLatin1String("Antepr"))) preview = box;
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(TabTo(preview));
        if (!preview->isChecked()) QTest::keyClick(preview, Qt::Key_Space);
        ASSERT_TRUE(preview->isChecked());
        print.printed.clear();
        messages.shown.clear();
        QTest::keyClick(preview, Qt::Key_Return);
        CloseAll();
        EXPECT_FALSE(print.printed.empty()) << "nothing printed";
        if (window) window->close();
        CloseAll();
    }
}

// Every print window, of the main window's area or a dialog: its "OK" is the default, so that
// Enter from a box or a field prints.
TEST_F(KeyboardTest, EveryPrintWindowTakesEnterForItsOk) {
    QStringList faults;
    for (const QString& name : main_window::RegisteredWindowNames()) {
        if (name == QLatin1String("SCELTA")) continue;
        const QString fault = VisitRegisteredWindow(name, messages, [&](QWidget& window) {
            bool prints = false;
            for (const QCheckBox* box : window.findChildren<QCheckBox*>())
                prints = prints || box->text().startsWith(QLatin1String("Antepr"));
            if (!prints) return;
            auto* ok = Child<QPushButton>(&window, "command1");
            if (!ok || !ok->isDefault()) faults << name;
        });
        if (!fault.isEmpty()) faults << fault;
    }
    EXPECT_TRUE(faults.empty()) << faults.join(' ').toStdString();
}

// Windows of the main window's area that show "OK" as their default: Enter from a check box
// or a field presses it, as in a dialog. Each row changes what its window shows and finds the
// change stored, which only OK does (Esc and "Annulla" close the window too): the parameters
// keep the box ticked, the company data the name typed, the previous year's credit the amount.
TEST_F(KeyboardTest, EnterPressesTheDefaultOkOfAWindowThatIsNotADialog) {
    const auto parameter = [] {
        return QString::number(core::store::SessionParameters().autoNonDeductibleVatEntry);
    };
    const auto companyName = [] {
        core::CompanyRecord company;
        return ReadById(core::gCompanyCode, company) == 0 ? company.companyName : QString();
    };
    const auto credit = [] {
        OwnHandle balances(core::YearArchiveName(QStringLiteral("si")));
        core::VatBalancesRecord stored;
        return ReadById(QStringLiteral("1"), stored, balances) == 0
                   ? QString::number(stored.previousYearBalance)
                   : QString();
    };
    const struct {
        const char* key;
        const char* window;
        const char* from;
        const char* typed;  // over what the field shows; none: Space ticks the box
        std::function<QString()> stored;
        const char* expected;
    } cases[] = {
        // the parameters, from a check box on their third tab
        {"v5", "Parges", "Check28", nullptr, parameter, "1"},
        // the company data, from a field
        {"a3", "REGDATI", "text1", "Ditta Invio", companyName, "Ditta Invio"},
        // the previous year's VAT credit, from the amount
        {"e10", "REGCRED", "text1", "654,25", credit, "654.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_NE(c.stored().toStdString(), c.expected) << "stored before the window opened";
        QPointer<QWidget> window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(qobject_cast<QDialog*>(window.data()));
        auto* from = Child(window, c.from);
        ASSERT_NE(from, nullptr);
        if (auto* tabs = Child<QTabWidget>(window, "TabPro1")) tabs->setCurrentIndex(2);
        from->setFocus();
        if (c.typed) {
            auto* field = qobject_cast<QLineEdit*>(from);
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
        } else {
            QTest::keyClick(from, Qt::Key_Space);
        }
        QTest::keyClick(from, Qt::Key_Return);
        CloseAll();
        EXPECT_EQ(main_window::OpenWindow(QString::fromLatin1(c.window)), nullptr);
        EXPECT_EQ(c.stored().toStdString(), c.expected);
        if (window) window->close();
        CloseAll();
    }
}

// Typing a date right after entering its field, in windows of three subsystems: the digits
// land on the day whatever way the field was entered and wherever a click put the mouse.
TEST_F(KeyboardTest, ADateFieldTakesTypingAtTheDayOnEveryEntry) {
    enum class Entry { Opening, ClickOnTheYear, TabRound };
    const struct {
        const char* key;
        const char* window;
        const char* field;
        Entry entry;
        const char* typed;
        const char* shown;  // %1: the open year
    } cases[] = {
        {"b3", "MCFA", "text1", Entry::Opening, "0204", "02/04/%1"},
        {"b3", "MCFA", "text1", Entry::ClickOnTheYear, "0204", "02/04/%1"},
        // Left with no date it got today's: back in it by Tab, typing replaces it.
        {"b3", "MCFA", "text1", Entry::TabRound, "02042025", "02/04/2025"},
        {"b8", "mcyy", "text1", Entry::ClickOnTheYear, "3103", "31/03/%1"},
        // The print date holds today at opening: typing replaces it, day and month alone in
        // the year it held.
        {"c5", "riep3", "Text2", Entry::Opening, "31032025", "31/03/2025"},
        {"c5", "riep3", "Text2", Entry::TabRound, "3103", "31/03/%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(int(c.entry)));
        QWidget* window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        auto* field = Child<platform::MaskedEdit>(window, c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->hasFocus()) << "the window opens in its date";
        if (c.entry == Entry::ClickOnTheYear)
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() - 6, field->height() / 2));
        if (c.entry == Entry::TabRound) {
            QTest::keyClick(field, Qt::Key_Tab);
            ASSERT_FALSE(field->hasFocus());
            ASSERT_TRUE(TabTo(field));
        }
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown).replace("%1", Year()));
        window->close();
        CloseAll();
    }
}

// A whole date entered again by Tab, Shift+Tab or a click, in windows of three subsystems:
// day and month typed over it make a whole date in the year it showed; passed through
// untouched it stays.
TEST_F(KeyboardTest, DayAndMonthTypedOverAWholeDateKeepItsYearHoweverTheFieldIsEntered) {
    enum class Entry { Tab, ShiftTab, ClickOnTheYear };
    const struct {
        const char* key;
        const char* window;
        const char* field;
        const char* first;  // typed first, then left by Tab; %1: the open year
        Entry entry;
        const char* typed;  // typed after the entry; "": the field left untouched by Tab
        const char* shown;
    } cases[] = {
        {"b3", "MCFA", "text1", "0107", Entry::ShiftTab, "3012", "30/12/%1"},
        {"b3", "MCFA", "text1", "0107", Entry::ClickOnTheYear, "3012", "30/12/%1"},
        {"b3", "MCFA", "text1", "0107", Entry::Tab, "", "01/07/%1"},
        {"b8", "mcyy", "text1", "0107", Entry::ShiftTab, "3012", "30/12/%1"},
        {"b8", "mcyy", "text1", "0107", Entry::Tab, "3012", "30/12/%1"},
        {"b8", "mcyy", "text1", "0107", Entry::ClickOnTheYear, "", "01/07/%1"},
        {"sc11", "DIMISBENE", "text4", "01072025", Entry::ShiftTab, "3012", "30/12/2025"},
        {"sc11", "DIMISBENE", "text4", "0107", Entry::Tab, "3012", "30/12/%1"},
        {"sc11", "DIMISBENE", "text4", "0107", Entry::ClickOnTheYear, "3012", "30/12/%1"},
        {"sc1", "REGBENE", "text4", "0107", Entry::ShiftTab, "3012", "30/12/%1"},
        {"sc1", "REGBENE", "text4", "0107", Entry::ShiftTab, "", "01/07/%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(int(c.entry)) + " " + c.typed);
        QWidget* window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        auto* date = Child<platform::MaskedEdit>(window, c.field);
        ASSERT_NE(date, nullptr);
        ASSERT_TRUE(TabTo(date));
        QTest::keyClicks(date, QString::fromLatin1(c.first));
        QTest::keyClick(date, Qt::Key_Tab);
        ASSERT_FALSE(date->hasFocus());
        messages.shown.clear();
        switch (c.entry) {
            case Entry::ShiftTab:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                break;
            case Entry::Tab:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                ASSERT_FALSE(date->hasFocus());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Entry::ClickOnTheYear:
                QTest::mouseClick(date, Qt::LeftButton, {},
                                  QPoint(date->width() - 6, date->height() / 2));
                break;
        }
        ASSERT_TRUE(date->hasFocus());
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_FALSE(date->hasFocus()) << "the date stands";
        EXPECT_EQ(date->text(), QString::fromLatin1(c.shown).replace("%1", Year()));
        EXPECT_TRUE(messages.shown.empty());
        window->close();
        CloseAll();
    }
}

// After "La data inserita non è valida" the field comes back with the year preset; leaving it
// again untouched is refused again, never today's date put in without a word.
TEST_F(KeyboardTest, ARefusedDateIsNotReplacedByTodayWhenTheFieldIsLeftAgain) {
    const struct {
        const char* key;
        const char* window;
        const char* other;  // a field clicked to leave the date
    } cases[] = {{"b3", "MCFA", "Text2"}, {"b8", "mcyy", "text20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        auto* date = Child<platform::MaskedEdit>(window, "text1");
        QWidget* other = Child(window, c.other);
        ASSERT_TRUE(date && other);
        messages.shown.clear();
        QTest::keyClicks(date, QStringLiteral("3102"));
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), "__/__/" + Year());
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), std::vector<QString>(2, "La data inserita non è valida"));
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), "__/__/" + Year());
        // A date typed then stands.
        QTest::keyClicks(date, QStringLiteral("1503"));
        QTest::mouseClick(other, Qt::LeftButton);
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(date->text(), "15/03/" + Year());
        EXPECT_EQ(messages.shown.size(), 2u);
        window->close();
        CloseAll();
    }
}

// After a save the amounts outside VAT window shows the date's year preset again, the caret on
// the day, as after each save of the purchase invoice.
TEST_F(KeyboardTest, AfterASaveTheNextDateIsTypedFromTheDay) {
    QWidget* window = Open("b8", "mcyy");
    ASSERT_NE(window, nullptr);
    auto* date = Child<platform::MaskedEdit>(window, "text1");
    QTest::keyClicks(date, QStringLiteral("2002"));
    QTest::keyClick(date, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bollo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,00"));
    messages.answers = {core::kAnswerYes};  // no account: saved all the same
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"Non è stato inserito il conto. Registrare lo stesso?"});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), "__/__/" + Year());
    QTest::keyClicks(date, QStringLiteral("3103"));
    EXPECT_EQ(date->text(), "31/03/" + Year());
    window->close();
    CloseAll();
}

// "Scelte iniziali" opened again from the menu: "OK" has the focus, and a name typed at once
// chooses the company in the list, which takes the keyboard; Enter stays OK's.
TEST_F(KeyboardTest, TheCompanyChoiceFromTheMenuTakesTheNameTypedAtOnce) {
    core::CompanyRecord other;
    ASSERT_EQ(ReadById("AC", other), 0);
    other.companyName = QStringLiteral("Cartoleria Rossi");
    ASSERT_EQ(core::store::Rewrite("AC", other), 0);
    QString focused;
    QString proposed;
    QString chosen;
    QString wanted;
    bool listFocused = false;
    messages.otherDialogs = [&](QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        auto* list = Child<QComboBox>(&dialog, "Combo1");
        ASSERT_TRUE(list && list->count() >= 2);
        focused = QApplication::focusWidget()->objectName();
        proposed = list->currentText();
        wanted = QStringLiteral("Cartoleria Rossi");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Cart"));
        chosen = list->currentText();
        listFocused = list->hasFocus();
        dialog.reject();
    };
    main_window::RunMenuKey(QStringLiteral("a1"));
    messages.otherDialogs = {};
    EXPECT_EQ(focused, "command1");
    EXPECT_NE(wanted, proposed);
    EXPECT_EQ(chosen, wanted);
    EXPECT_TRUE(listFocused);
}

// Esc closes a child window without "Annulla" (and leaves one with it open), and one that
// closes on Esc by its own rule; Ctrl+F4 closes any, whatever control has the focus.
TEST_F(KeyboardTest, EscAndCtrlF4CloseTheChildWindows) {
    const struct {
        const char* key;
        const char* window;
        Qt::Key pressed;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        bool atTheWindow = false;  // pressed where no control takes it: at the window itself
    } cases[] = {
        {"b8a", "VISREG", Qt::Key_Escape, Qt::NoModifier, true},
        {"b8a", "VISREG", Qt::Key_F4, Qt::ControlModifier, true},
        {"b3", "MCFA", Qt::Key_Escape, Qt::NoModifier, false},
        {"b3", "MCFA", Qt::Key_F4, Qt::ControlModifier, true},
        {"e4", "STRIA", Qt::Key_F4, Qt::ControlModifier, true},
        {"g1", "VISCLI", Qt::Key_Escape, Qt::NoModifier, true, true},  // the customer's card
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.pressed));
        QWidget* window = Open(c.key, c.window);
        ASSERT_NE(window, nullptr);
        if (!QApplication::focusWidget()) Child(window, "Option1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.atTheWindow ? window : QApplication::focusWidget(), c.pressed,
                        c.modifiers);
        CloseAll();
        EXPECT_EQ(main_window::OpenWindow(QString::fromLatin1(c.window)) == nullptr, c.closes);
        if (QWidget* open = main_window::OpenWindow(QString::fromLatin1(c.window))) open->close();
        CloseAll();
    }
    // With two windows open, Ctrl+F4 closes the one it is pressed in.
    QWidget* view = Open("b8a", "VISREG");
    QWidget* invoice = Open("b3", "MCFA");
    ASSERT_TRUE(view && invoice);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    CloseAll();
    EXPECT_EQ(main_window::OpenWindow("MCFA"), nullptr);
    EXPECT_EQ(main_window::OpenWindow("VISREG"), view);
}

// In the parameters and in a supplier's registration the tab keys turn the tabs from a list
// that has the focus, and the list keeps its value.
TEST_F(KeyboardTest, CtrlTabAndCtrlPgDnTurnTheTabsAndChangeNoValue) {
    const struct {
        const char* key;
        const char* window;
        const char* combo;  // on the first tab
    } windows[] = {{"v5", "Parges", "Combo77"}, {"h2", "regforn", "Combo1"}};
    const struct {
        Qt::Key pressed;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, -1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        QWidget* window = Open(w.key, w.window);
        ASSERT_NE(window, nullptr);
        auto* tabs = Child<QTabWidget>(window, "TabPro1");
        auto* combo = Child<QComboBox>(window, w.combo);
        ASSERT_TRUE(tabs && combo);
        if (combo->count() < 2)
            combo->addItems({"Bonifico bancario 30 gg.", "Bonifico bancario 30 gg. f.m."});
        combo->setCurrentIndex(0);
        const QString value = combo->currentText();
        for (const auto& k : keys) {
            SCOPED_TRACE(std::to_string(k.pressed));
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->widget(page)->isAncestorOf(combo)) tabs->setCurrentIndex(page);
            const int before = tabs->currentIndex();
            combo->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(combo->hasFocus());
            QTest::keyClick(combo, k.pressed, k.modifiers);
            EXPECT_EQ(tabs->currentIndex(), (before + k.step + tabs->count()) % tabs->count());
            EXPECT_EQ(combo->currentText(), value);
            EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()) ||
                        QApplication::focusWidget() == tabs->tabBar());
        }
        window->close();
        CloseAll();
    }
}

}  // namespace
