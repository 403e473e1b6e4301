/*
 * Holds the main window for code that has no pointer to it. Once the window is destroyed Get
 * returns null, ChildArea likewise, and ApplyLook does nothing.
 */
#include "core/main_frame.h"

#include <QMdiArea>
#include <QPointer>

namespace mainframe {
namespace {
QPointer<QMainWindow> gWindow;
std::function<void()> gLookApplier;
}

QMainWindow* Get() { return gWindow.data(); }

void Set(QMainWindow* window) { gWindow = window; }

QMdiArea* ChildArea() {
    QMainWindow* window = Get();
    return window ? window->findChild<QMdiArea*>() : nullptr;
}

void ApplyLook() {
    if (Get() && gLookApplier) gLookApplier();
}

void SetLookApplier(std::function<void()> applier) { gLookApplier = std::move(applier); }

}  // namespace mainframe
