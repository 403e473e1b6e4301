#include "core/main_frame.h"

#include <QMdiArea>
#include <QPointer>

namespace mainframe {
namespace {
QPointer<QMainWindow> gWindow;
}

QMainWindow* Get() { return gWindow.data(); }

void Set(QMainWindow* window) { gWindow = window; }

QMdiArea* ChildArea() {
    QMainWindow* window = Get();
    return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

}  // namespace mainframe
