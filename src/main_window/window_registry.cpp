#include "main_window/window_registry.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/windows/main_frame.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"

namespace main_window {
namespace {

QHash<QString, WindowFactoryTaking>& Factories() {
    static QHash<QString, WindowFactoryTaking> factories;
    return factories;
}

QHash<QString, QPointer<QWidget>>& Instances() {
    static QHash<QString, QPointer<QWidget>> instances;
    return instances;
}

QWidget* Build(const QString& name, const std::any& argument) {
    QWidget* window = nullptr;
    try {
        window = Factories().value(name)(argument);
    } catch (const WindowLoadError&) {
        throw;
    } catch (const std::exception& e) {
        throw WindowLoadError(kLoadFailure, e.what());
    }
    if (!window) throw WindowLoadError(kLoadFailure);
    if (window->objectName().isEmpty()) window->setObjectName(name);
    core::OrderTabAsOnScreen(window);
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

// Moves the frame back into the area where it stands out of it, as far as its size allows:
// its top left corner stays in view first.
void KeepInArea(QMdiSubWindow* frame, const QMdiArea* area) {
    const QSize room = area->viewport()->size();
    const int left = std::max(0, std::min(frame->x(), room.width() - frame->width()));
    const int top = std::max(0, std::min(frame->y(), room.height() - frame->height()));
    if (QPoint(left, top) != frame->pos()) frame->move(left, top);
}

// A window that changes its own size in the area (a panel brought into view, a list that
// grows) takes its frame along, and the frame stays on screen.
class FrameFollower : public QObject {
public:
    FrameFollower(QWidget* window, QMdiSubWindow* frame, QMdiArea* area)
        : QObject(window), window_(window), frame_(frame), area_(area) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Resize || !window_->isVisible() ||
            frame_->isMaximized() || frame_->isMinimized())
            return false;
        const QSize wanted = window_->size().grownBy(frame_->contentsMargins());
        if (frame_->size() == wanted) return false;
        frame_->resize(wanted);
        KeepInArea(frame_, area_);
        return false;
    }

private:
    QWidget* window_;
    QMdiSubWindow* frame_;
    QMdiArea* area_;
};

// Ends the dialog frame of a framed window when the window hides itself (its close()); the
// frame hiding the window with itself is no such end.
class FrameCloser : public QObject {
public:
    FrameCloser(QWidget* window, QDialog* frame) : QObject(window), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && static_cast<QWidget*>(watched)->isHidden() &&
            frame_ && frame_->isVisible())
            frame_->reject();
        return false;
    }

private:
    QPointer<QDialog> frame_;
};

// The keys that close a child window as its close box does: Ctrl+F4 anywhere in it, and Esc
// that reaches its frame (no control of the window took it) when the window's Esc rule says
// so (core::EscapeClosesWindow: when it has no cancel button).
class ChildWindowKeys : public QObject {
public:
    ChildWindowKeys(QWidget* window, QMdiSubWindow* frame) : QObject(frame), window_(window) {
        // Ctrl+F4 closes the window where the focus stands. The frame's own menu holds the key
        // on some desktops, for the whole main window: with two windows open it was everybody's
        // and closed none, so the menu lets it go.
        const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
        if (QMenu* menu = frame->systemMenu()) {
            for (QAction* action : menu->actions()) {
                QList<QKeySequence> keys = action->shortcuts();
                if (keys.removeAll(closeKey) > 0) action->setShortcuts(keys);
            }
        }
        auto* close = new QShortcut(closeKey, window);
        close->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(close, &QShortcut::activated, frame, &QWidget::close);
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !window_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier ||
            !core::EscapeClosesWindow(window_))
            return false;
        static_cast<QWidget*>(watched)->close();
        return true;
    }

private:
    QPointer<QWidget> window_;
};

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
    Factories().insert(name, [factory = std::move(factory)](const std::any&) { return factory(); });
}

void RegisterWindowTaking(const QString& name, WindowFactoryTaking factory) {
    Factories().insert(name, std::move(factory));
}

bool IsWindowRegistered(const QString& name) { return Factories().contains(name); }

QStringList RegisteredWindowNames() {
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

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

QWidget* ShowModeless(const QString& name, const std::any& argument) {
    if (!IsWindowRegistered(name)) return nullptr;
    if (QWidget* open = OpenWindow(name)) {
        BringForward(open);
        return open;
    }
    QWidget* window = Build(name, argument);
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
        new FrameFollower(window, frame, area);
        new ChildWindowKeys(window, frame);
        area->setActiveSubWindow(frame);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

int ShowModal(const QString& name, const std::any& argument) {
    if (!IsWindowRegistered(name)) return -1;
    QWidget* window = Build(name, argument);
    QPointer<QDialog> dialog = qobject_cast<QDialog*>(window);
    if (!dialog) {
        // A plain window shown modally gets a dialog frame of its own.
        dialog = new QDialog(core::mainframe::Get());
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        dialog->setWindowTitle(window->windowTitle());
        window->installEventFilter(new FrameCloser(window, dialog));
    } else if (!dialog->parentWidget() && core::mainframe::Get()) {
        dialog->setParent(core::mainframe::Get(), dialog->windowFlags() | Qt::Dialog);
    }
    Instances().insert(name, window);
    const int result = core::runtime::ShowModal(*dialog);
    Instances().remove(name);
    delete dialog.data();
    return result;
}

}  // namespace main_window
