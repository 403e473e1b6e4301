// A window that waits for another workstation stays alive while it waits: it repaints, and its
// "Annulla" (or Esc) stops the wait.
//
// While the scope lives, every wait of this thread for another workstation - the library's (an
// archive another process writes, a batch it settles, a replacement of the folder) and the
// program's (a record lock) - pauses through it (isam::PauseScope): in place of a sleep, the
// pause processes the window system's events for as long as the pause lasts, through a filter.
// A pause runs inside a call of the library, which holds the library's one mutex for its whole
// length: nothing may run there that could reach the archives. So the filter lets through only
//  - what shows the windows as they are: painting, exposure, geometry, layout, style, show and
//    hide (no window of the program reads an archive to paint itself);
//  - the calls Qt queues for its own work (the program queues none while a window that waits
//    is open: such windows open only when no other window is open);
// and takes away every other event before anything handles it:
//  - the user's input (keys, mouse, wheel, touch, shortcuts, menus, drag and drop) and every
//    window's close: a click on the window's `stop`, Esc, or the stop's key, typed in the
//    waiting window, only stops the waiting - every wait of the thread then gives up at once,
//    as once its bound has passed, until the scope ends (isam::PauseScope) - and nothing else
//    of the user's reaches a window meanwhile;
//  - the focus and the activation of windows, so that no field's leaving runs its handler;
//  - timers: a timer fires again at its next interval, so none is lost;
//  - deferred deletions, posted again to be made after the wait.
// The scope changes nothing when the program has no windows (tests of the operations).
//
//   const core::WindowWait wait(*this, Command2);
//   outcome = RunBackup(...);            // its waits repaint the window; Annulla stops them
//   if (wait.stopped()) ...
#pragma once

#include <QObject>
#include <chrono>

#include "isam/wait_budget.h"

class QAbstractButton;
class QWidget;

namespace core {

class WindowWait : public QObject {
public:
    // `stop`, the window's "Annulla", is enabled during each pause of a wait (and as it was
    // between them); without it the waits end only at their bound.
    explicit WindowWait(QWidget& window, QAbstractButton* stop = nullptr);
    ~WindowWait() override;
    WindowWait(const WindowWait&) = delete;
    WindowWait& operator=(const WindowWait&) = delete;

    // True once the user stopped the waiting: the window's operation is to end, and whatever it
    // still meets held by another workstation (the session's archives opened again included) is
    // told at once. An archive of the session not opened again so is opened at its next use
    // (core/store/session_archives.h).
    bool stopped() const { return stopped_; }

    // One pause: the window system's events processed through the filter for `pause` (at least
    // once). False once the user stopped the waiting. The library's waits pause here; a window's
    // own wait outside them may too.
    bool Pause(std::chrono::steady_clock::duration pause);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    // Whether `event`, sent to `receiver`, is the user's stop of the wait.
    bool IsStop(QObject* receiver, QEvent* event) const;
    // Whether `receiver` is the waiting window or one of its widgets.
    bool OfTheWindow(QObject* receiver) const;

    QWidget& window_;
    QAbstractButton* stop_;
    bool pausing_ = false;
    bool stopped_ = false;
    isam::PauseScope pauses_;
};

}  // namespace core
