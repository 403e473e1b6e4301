// The lookup fields of the windows here: each completes with its own entry types, and Esc
// closes the windows that close on it.
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>

#include "accounts/windows/chart_entry_change_window.h"
#include "accounts/windows/chart_entry_deletion_window.h"
#include "accounts/windows/chart_entry_view_window.h"
#include "accounts/windows/party_card_window.h"
#include "accounts/windows/party_change_window.h"
#include "accounts_fixture.h"
#include "core/windows/edit_popup.h"
#include "core/windows/main_frame.h"
#include "core/windows/window_runtime.h"
#include "main_window/main_window.h"

namespace {

// Types, presses keys and sends focus events in the lookup fields of several windows and checks
// how they answer. The four entries all begin with Banc and each has a different type, so the text
// completed shows which types a field takes. The status line test sends its events straight to the
// field, without moving the real focus. The picker tests put their own modal handler in place and
// then give back the previous one.
class LookupFieldsTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        AddEntry("00051", "Banca Rossi", "c", "00001");
        AddEntry("00052", "Banca Verdi", "cc", "00053", "c");
        AddEntry("00053", "Banco Mastro", "m", "00053", "c");
        AddEntry("00054", "Bancomat Spa", "f", "00002");
        SetAutoComplete(true);
    }
};

// Lets the table below build windows of different classes through one signature: the pointer
// converts to one to QWidget, whose virtual destructor deletes the right class.
template <class Window>
std::unique_ptr<Window> Make() {
    return std::make_unique<Window>();
}

TEST_F(LookupFieldsTest, EachFieldCompletesWithItsTypesAndEscClosesWhereItShould) {
    // BAN fits all four entries. VARPC and vispc must pass over the customer Banca Rossi, first in
    // the alphabet, to reach the account Banca Verdi.
    struct Case {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* field;
        const char* completed;
        bool escCloses;
    } cases[] = {
        {"VARPC", [] { return Make<accounts::VARPC>(); }, "text7", "Banca Verdi", false},
        {"vispc", [] { return Make<accounts::vispc>(); }, "text7", "Banca Verdi", false},
        {"anpc", [] { return Make<accounts::anpc>(); }, "text1", "Banca Rossi", true},
        {"VISCLI", [] { return Make<accounts::VISCLI>(); }, "text1", "Banca Rossi", true},
        {"visforn", [] { return Make<accounts::visforn>(); }, "text1", "Bancomat Spa", true},
        {"VARCLI", [] { return Make<accounts::VARCLI>(); }, "text17", "Banca Rossi", true},
        {"varforn", [] { return Make<accounts::varforn>(); }, "text17", "Bancomat Spa", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> window = c.make();
        auto* field = window->findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        Type(field, "BAN");
        EXPECT_EQ(field->text(), c.completed);
        // The window has to be visible before Esc, or isVisible() below would say nothing about
        // the key.
        window->show();
        // The key event carries the escape character as its text, which a field taking it for
        // typing would insert.
        Press(field, Qt::Key_Escape, "\x1b");
        EXPECT_EQ(window->isVisible(), !c.escCloses);
        EXPECT_EQ(field->text(), c.completed) << "Esc never goes into the text";
    }
}

TEST_F(LookupFieldsTest, TheStatusLineShowsTheHintWhileTheFieldHasTheFocus) {
    // The hint is written on a label of the main frame, so the frame has to exist first.
    main_window::MDIForm1 frame;
    auto* status = core::mainframe::Control<QLabel>("Label1");
    ASSERT_NE(status, nullptr);
    accounts::vispc window;
    QFocusEvent windowOpens(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(window.text7, &windowOpens);
    EXPECT_EQ(status->text(), "F5 ricerca facilitata") << "a window that opens on the field";
    // Cleared so that the next check sees a hint set by the Tab focus, not one left from before.
    core::ClearStatusHint();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(window.text7, &in);
    EXPECT_EQ(status->text(), "F5 ricerca facilitata");
    // The reason of the event decides: focus lost because another window becomes active keeps the
    // hint, focus lost by Tab clears it.
    QFocusEvent toDialog(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(window.text7, &toDialog);
    EXPECT_EQ(status->text(), "F5 ricerca facilitata") << "a modal window opening is no leaving";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(window.text7, &out);
    EXPECT_EQ(status->text(), "");
    // The window closing with the focus in the field (no leave) hides the field: the hint goes
    // away; another window's field hidden leaves the hint of the field that shows it.
    accounts::vispc other;
    // The hint is shown again for the hide events. The other window's comes first, because the
    // field's own takes the hint away.
    QApplication::sendEvent(window.text7, &in);
    QHideEvent hidden;
    QApplication::sendEvent(other.text7, &hidden);
    EXPECT_EQ(status->text(), "F5 ricerca facilitata");
    QApplication::sendEvent(window.text7, &hidden);
    EXPECT_EQ(status->text(), "");
}

TEST_F(LookupFieldsTest, ThePickerBelongsToTheCallersWindowSoTheFocusComesBackThere) {
    accounts::vispc window;
    QWidget* pickerParent = nullptr;
    // The handler captures a local by reference, so the previous one is put back as soon as the
    // key has been handled.
    auto previous = core::runtime::SetModalHandler([&](QDialog& dialog) {
        pickerParent = dialog.parentWidget();
        dialog.reject();
    });
    Press(window.text7, Qt::Key_F5);
    core::runtime::SetModalHandler(previous);
    EXPECT_EQ(pickerParent, &window);
}

TEST_F(LookupFieldsTest, AfterThePickerTheCallersWindowIsActiveAgain) {
    accounts::vispc window;
    QWidget elsewhere;
    window.show();
    elsewhere.show();
    auto previous = core::runtime::SetModalHandler([&](QDialog& dialog) {
        elsewhere.activateWindow();  // the keyboard left with the picker
        // Activation arrives through events, so they are processed here to make the other window
        // active before the picker closes, and once more at the end before activeWindow() is read.
        QApplication::processEvents();
        dialog.reject();
    });
    Press(window.text7, Qt::Key_F5);
    core::runtime::SetModalHandler(previous);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

}  // namespace
