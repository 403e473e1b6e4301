// Keys with the times the windowing system would stamp on them, so that a test says whether
// keys come within the platform's typing interval (QApplication::keyboardInputInterval) or
// after it, without waiting for any time to pass.
//
//   quint64 at = TypeTimed(list, "Azienda di prova", 1000, 80);  // a key every 80 ms
//   PressTimed(list, Qt::Key_Space, " ", at + 5000);              // long after
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace testsupport {

// Presses and releases one key at `at` (milliseconds) through the application, so that a key
// the widget leaves goes on to its window. A null widget: the one with the focus when the key is pressed.
void PressTimed(QWidget* widget, int key, const QString& text, quint64 at,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types each character of `text`, the first at `at` and each next one `gap` later (capitals
// with Shift). Answers the time of the last key.
quint64 TypeTimed(QWidget* widget, const QString& text, quint64 at, quint64 gap);

}  // namespace testsupport
