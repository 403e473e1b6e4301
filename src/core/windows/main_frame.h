// The main window as the other windows see it. The main window (MDIForm1) registers itself
// here when it is created, so that core procedures and function windows reach the controls
// they use (the status line Label1, the year Label2, the company Label4, the background
// PictureX, the pop-up menus PopMenu1 and PopMenu7, the child window area) by their names,
// without depending on the main window's library.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>

class QMdiArea;

namespace core {

namespace mainframe {

// The main window; nullptr before it is created (and in tests that build no main window).
QMainWindow* Get();
void Set(QMainWindow* window);

// The area that holds the function windows; nullptr without a main window.
QMdiArea* ChildArea();

// True when the object lies inside a function window of the child area.
bool InChildWindow(const QObject* object);

// What moves and sizes a function window on the screen: its frame in the child area, or the
// window itself outside it.
QWidget* FrameOf(QWidget* window);

// A control of the main window by its name ("Label1", "PictureX", "PopMenu1"...);
// nullptr when there is no main window or no such control. The function windows' own
// controls of the same name ("Label1", "Label4"...) are never taken for it.
template <class T>
T* Control(const QString& name) {
    QMainWindow* window = Get();
    if (!window) return nullptr;
    for (T* control : window->findChildren<T*>(name))
        if (!InChildWindow(control)) return control;
    return nullptr;
}

// Applies the look of the parameters in force (toolbar, status bar, background colour
// and picture) to the main window again; the parameters window calls it after a save.
// Does nothing without a main window.
void ApplyLook();
void SetLookApplier(std::function<void()> applier);

}  // namespace mainframe

}  // namespace core
