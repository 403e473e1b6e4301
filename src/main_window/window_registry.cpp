#include "main_window/window_registry.h"

#include "core/main_frame.h"
#include "core/runtime.h"
#include "core/window_input.h"

#include <QDialog>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace mainwindow {
namespace {

QHash<QString, WindowFactory>& Factories() {
    static QHash<QString, WindowFactory> factories;
    return factories;
}

QHash<QString, QPointer<QWidget>>& Instances() {
    static QHash<QString, QPointer<QWidget>> instances;
    return instances;
}

QWidget* Build(const QString& name) {
    QWidget* window = nullptr;
    try {
        window = Factories().value(name)();
    } catch (const WindowLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw WindowLoadError(kLoadFailure, e.what());
    }
    if (!window) throw WindowLoadError(kLoadFailure);
    if (window->objectName().isEmpty()) window->setObjectName(name);
    core::FocusFirstFieldOnOpening(window);
    return window;
}

// Sizes a new child window's frame around the size the window gave itself, and places it
// centred horizontally and at one eighth of the free height.
void PlaceInArea(QMdiSubWindow* frame, QMdiArea* area, QSize wanted) {
    frame->resize(wanted.grownBy(frame->contentsMargins()));
    const QSize free = area->viewport()->size() - frame->size();
    frame->move(std::max(0, free.width() / 2), std::max(0, free.height() / 8));
}

void BringForward(QWidget* window) {
    QWidget* frame = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame = sub;
        if (QMdiArea* area = sub->mdiArea()) {
            sub->showNormal();
            area->setActiveSubWindow(sub);
        }
    }
    frame->show();
    frame->raise();
    frame->activateWindow();
}

}  // namespace

void RegisterWindow(const QString& name, WindowFactory factory) {
    Factories().insert(name, std::move(factory));
}

bool IsWindowRegistered(const QString& name) { return Factories().contains(name); }

void ClearWindowRegistry() {
    for (const QPointer<QWidget>& window : Instances()) {
        if (!window) continue;
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        delete (frame ? frame : window.data());
    }
    Instances().clear();
    Factories().clear();
}

QWidget* OpenWindow(const QString& name) { return Instances().value(name).data(); }

QWidget* ShowModeless(const QString& name) {
    if (!IsWindowRegistered(name)) return nullptr;
    if (QWidget* open = OpenWindow(name)) {
        BringForward(open);
        return open;
    }
    QWidget* window = Build(name);
    Instances().insert(name, window);
    const QSize wanted = window->size();
    if (QMdiArea* area = core::mainframe::ChildArea()) {
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame with it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, frame, [frame] {
            frame->hide();
            frame->deleteLater();
        });
        PlaceInArea(frame, area, wanted);
        window->show();
        frame->show();
        area->setActiveSubWindow(frame);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

int ShowModal(const QString& name) {
    if (!IsWindowRegistered(name)) return -1;
    QWidget* window = Build(name);
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        // A plain window shown modally gets a dialog frame of its own.
        dialog = new QDialog(core::mainframe::Get());
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        dialog->setWindowTitle(window->windowTitle());
    } else if (!dialog->parentWidget() && core::mainframe::Get()) {
        dialog->setParent(core::mainframe::Get(), dialog->windowFlags() | Qt::Dialog);
    }
    Instances().insert(name, window);
    const int result = core::runtime::ShowModal(*dialog);
    Instances().remove(name);
    delete dialog.data();
    return result;
}

}  // namespace mainwindow
