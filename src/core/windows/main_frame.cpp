/*
 * Holds the main window and the function that applies its look, and answers questions about where
 * a widget sits by following its parents.
 */
#include "core/windows/main_frame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace core {

namespace mainframe {
namespace {
// Becomes null by itself when the window is destroyed, so Get never returns a dangling pointer.
QPointer<QMainWindow> gWindow;
std::function<void()> gLookApplier;
}

QMainWindow* Get() { return gWindow.data(); }

void Set(QMainWindow* window) { gWindow = window; }

QMdiArea* ChildArea() {
    QMainWindow* window = Get();
    return window ? window->findChild<QMdiArea*>() : nullptr;
}

bool InChildWindow(const QObject* object) {
    const QMdiArea* area = ChildArea();
    if (!area || object == area) return false;
    // Starts at the parent, so a null object ends in false.
    for (const QObject* parent = object ? object->parent() : nullptr; parent;
         parent = parent->parent())
        if (parent == area) return true;
    return false;
}

QWidget* FrameOf(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

void ApplyLook() {
    if (Get() && gLookApplier) gLookApplier();
}

void SetLookApplier(std::function<void()> applier) { gLookApplier = std::move(applier); }

}  // namespace mainframe

}  // namespace core
