// The drop-down list's typing: the text looked for, its interval, and the keys that open the
// list or move the choice.
#include "platform/drop_down_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

namespace platform {

namespace {

// Shift is left out, so that a capital counts as typing.
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool TypesCharacters(const QKeyEvent& event) {
    const QString text = event.text();
    // all_of is true for an empty text, so keys without text, such as the arrows, need the first
    // test.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

bool IsModifierAlone(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<int> DropDownList::searchFor(const QKeyEvent& event) {
    if (!TypesCharacters(event) || (event.modifiers() & kCommandModifiers)) return std::nullopt;
    const quint64 at = event.timestamp();
    const auto interval = static_cast<quint64>(std::max(0, QApplication::keyboardInputInterval()));
    // Timestamps are unsigned, so an earlier one is tested first; the subtraction would wrap. With
    // an interval of 400 ms, keys at 1000 and 1300 extend the text and one at 1800 starts it
    // again.
    if (at < lastTyped_ || at - lastTyped_ > interval) searched_.clear();
    lastTyped_ = at;
    const QString typed = event.text();
    // Gives -1 rather than nullopt, so that the callers swallow the blank instead of passing it
    // on.
    if (searched_.isEmpty() && typed.trimmed().isEmpty()) return -1;
    searched_ += typed;
    return findText(searched_, Qt::MatchStartsWith);  // without MatchCaseSensitive: any case
}

void DropDownList::otherKey(const QKeyEvent& event) {
    if (!IsModifierAlone(event.key())) searched_.clear();
}

void DropDownList::keyPressEvent(QKeyEvent* event) {
    if (isEditable()) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (const std::optional<int> row = searchFor(*event)) {
        event->accept();
        if (*row >= 0 && *row != currentIndex()) {
            // setCurrentIndex emits currentIndexChanged but neither of the activated signals,
            // which are therefore emitted here. A row already chosen emits nothing.
            setCurrentIndex(*row);
            emit activated(*row);
            emit textActivated(itemText(*row));
        }
        return;
    }
    otherKey(*event);
    if (event->key() == Qt::Key_Space) {
        event->accept();  // never opens the list
        return;
    }
    // searchFor has already taken plain typing, so printable text here comes with Ctrl, Alt or
    // Meta.
    if (TypesCharacters(*event)) {
        event->ignore();  // a command to the window, not typing
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownList::focusOutEvent(QFocusEvent* event) {
    searched_.clear();
    QComboBox::focusOutEvent(event);
}

void DropDownList::showPopup() {
    searched_.clear();
    view()->installEventFilter(this);  // installed once: a second install replaces the first
    QComboBox::showPopup();
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress && !isEditable()) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (const std::optional<int> row = searchFor(key)) {
            // Moves the highlight alone; the box's own index changes when the user takes the item.
            if (*row >= 0)
                view()->setCurrentIndex(model()->index(*row, modelColumn(), rootModelIndex()));
            // Returning true keeps the key from the view, whose own keyboard search would
            // otherwise act on it too.
            return true;
        }
        otherKey(key);
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace platform
