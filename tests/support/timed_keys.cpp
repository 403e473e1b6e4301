// Keys sent with their times: see timed_keys.h.
#include "support/timed_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testsupport {

// Sends each key synchronously as a press and a release stamped with the same time, and types a
// text as a series of such keys.
void PressTimed(QWidget* widget, int key, const QString& text, quint64 at,
                Qt::KeyboardModifiers modifiers) {
    // Resolved once, so the release reaches the same widget even if the press moves the focus.
    QWidget* target = widget ? widget : QApplication::focusWidget();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        event.setTimestamp(at);
        QApplication::sendEvent(target, &event);
    }
}

quint64 TypeTimed(QWidget* widget, const QString& text, quint64 at, quint64 gap) {
    quint64 last = at;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Counted from `at`: with 1000 and 80, the third key falls at 1160.
        last = at + static_cast<quint64>(i) * gap;
        PressTimed(widget, c.toUpper().unicode(), QString(c), last,
                   c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return last;
}

}  // namespace testsupport
