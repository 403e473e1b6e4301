/*
 * Passes the calls of the Reporter interface on to the message window and to QApplication.
 */
#include "core/windows/message_reporter.h"

#include <QApplication>

#include "core/reporter.h"
#include "core/windows/message_window.h"

namespace core {

namespace {

class MessageWindowReporter : public Reporter {
public:
    int Show(const QString& text, int style, const QString& title) override {
        return ShowMessage(text, style, title);
    }
    void Beep() override { QApplication::beep(); }
    // Qt stacks override cursors, so each call with true needs one with false.
    void Hourglass(bool on) override {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
};

}  // namespace

void InstallMessageWindowReporter() {
    // Static, because SetReporter receives its address and the object must outlive this call.
    static MessageWindowReporter reporter;
    SetReporter(&reporter);
}

}  // namespace core
