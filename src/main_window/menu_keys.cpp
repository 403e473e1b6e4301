#include "main_window/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace main_window {

namespace {

class MenuBarKeys : public QObject {
public:
    MenuBarKeys(QMainWindow& window, QMenuBar& bar) : QObject(&window), window_(window), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A key event goes up from the focused control to its parents: the first sight of
            // it decides, the later ones find the same answer.
            const bool mine = InMainWindow(watched);
            if (mine && key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
                altAlone_ = false;
                OpenFirstMenu(bar_);
                return true;
            }
            altAlone_ = mine && key->key() == Qt::Key_Alt && !key->isAutoRepeat() &&
                        (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
            return false;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Alt || key->isAutoRepeat() || !altAlone_) return false;
            altAlone_ = false;
            if (!InMainWindow(watched)) return false;
            OpenFirstMenu(bar_);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            altAlone_ = false;  // Alt with a click is no lone Alt
            return false;
        default:
            return false;
        }
    }

private:
    // A control of the main window (or of a function window in its area), while no modal
    // window or menu takes the keys.
    bool InMainWindow(QObject* watched) const {
        const auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == &window_ && !QApplication::activeModalWidget() &&
               !QApplication::activePopupWidget();
    }

    QMainWindow& window_;
    QMenuBar& bar_;
    bool altAlone_ = false;  // Alt is down and no other key or click came with it
};

}  // namespace

void InstallMenuBarKeys(QMainWindow& window, QMenuBar& bar) {
    qApp->installEventFilter(new MenuBarKeys(window, bar));
}

void OpenFirstMenu(QMenuBar& bar) {
    const QList<QAction*> menus = bar.actions();
    if (menus.isEmpty() || !bar.isVisible()) return;
    bar.setActiveAction(menus.first());
    if (QMenu* menu = menus.first()->menu(); menu && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}

}  // namespace main_window
