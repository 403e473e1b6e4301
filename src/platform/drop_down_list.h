// The drop-down list of every window: a combo box that takes typing as a user types.
//
// A list the user only picks from (not editable) looks for what is typed: each character, the
// blank included, typed within the platform's typing interval of the one before
// (QApplication::keyboardInputInterval()) extends the text looked for, and the first item
// that begins with it (case-insensitive) is chosen. A character typed after the interval
// starts the text again; a blank with nothing being looked for changes nothing. When no item
// begins with the text, the choice stays. A choice made by typing is made as a click on the
// item makes it: currentIndexChanged, then activated and textActivated.
//
// The time of a key is the time the windowing system stamped on it (QInputEvent::timestamp),
// not the moment the program gets to it: keys typed while the program is busy (a choice that
// fills another list, say) keep their pace. A key stamped earlier than the one before (another
// clock's time, or none after a stamped key) starts the text again.
//
// The list opens on Alt+Down and F4 only, never on a blank (nor Ctrl+Space); opening it
// starts the text again, and while it is open typing moves the highlighted item the same way,
// Enter taking it. Up, Down, Home, End and the page keys move the choice as the toolkit's list
// does and start the text again (a modifier key alone, Shift for a capital, does not); Enter
// and Tab go on to the window, which acts on the item shown. A character typed with Ctrl, Alt
// or Meta is no typing: it goes on to the window.
//
// An editable list keeps the toolkit's own line: what is typed, blanks included, is its text,
// completed inline from the items.
//
//   auto* years = new DropDownList(this);
//   years->addItems({"2025", "2026"});
//   connect(years, &QComboBox::activated, this, &Window::Combo2Click);  // click or typing
#pragma once

#include <QComboBox>
#include <QString>
#include <optional>

class QKeyEvent;

namespace platform {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The open list's keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key that types a character: the row of the first item that begins with the text
    // looked for, extended by it, or -1 when there is none (or the key was a blank with
    // nothing being looked for). nullopt for any other key, which leaves the text looked for.
    std::optional<int> searchFor(const QKeyEvent& event);
    // Any other key: a key that is not a modifier alone starts the text again.
    void otherKey(const QKeyEvent& event);

    QString searched_;
    quint64 lastTyped_ = 0;
};

}  // namespace platform
