/*
 * Keeps a window painted during a wait and lets its user end it. The pause scope calls Pause,
 * which runs short rounds of event processing while eventFilter, installed on the application,
 * decides what gets through. The two share pausing_, which turns the filtering on, and stopped_,
 * which the filter sets and Pause reads after each round. Once set, stopped_ stays so for the life
 * of the object, and later pauses return at once.
 */
#include "core/windows/window_wait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <thread>

namespace core {
namespace {

using Clock = std::chrono::steady_clock;

// The longest sleep between two looks at the window system's events within a pause.
constexpr std::chrono::milliseconds kLookStep{10};

// What shows the windows as they are, and Qt's own queued work: let through during a pause.
bool Shows(QEvent::Type type) {
    // An event type not listed is held back during a pause, so a new type has to be added here
    // before it can reach a window.
    switch (type) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Expose:
        case QEvent::PlatformSurface:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::WindowStateChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationFontChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ThemeChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::WinIdChange:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::ParentChange:
        case QEvent::ParentAboutToChange:
        case QEvent::ZOrderChange:
        case QEvent::EnabledChange:
        case QEvent::ContentsRectChange:
        case QEvent::CursorChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::MetaCall:
        case QEvent::Quit:
            return true;
        default:
            return false;
    }
}

// Whether `widget` is `button` or inside it, and the button takes a click.
bool OnButton(const QWidget* widget, const QAbstractButton* button) {
    return widget != nullptr && button->isEnabled() && button->isVisible() &&
           (widget == button || button->isAncestorOf(widget));
}

}  // namespace

// The pause scope is the last member, so the fields its callback uses are ready before it can call
// and outlive it at the end.
WindowWait::WindowWait(QWidget& window, QAbstractButton* stop)
    : window_(window), stop_(stop), pauses_([this](Clock::duration pause) {
          return Pause(pause);
      }) {
    if (qApp != nullptr) qApp->installEventFilter(this);
}

WindowWait::~WindowWait() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool WindowWait::Pause(Clock::duration pause) {
    if (stopped_) return false;
    // A pause begun by something handled inside another pause only sleeps: processing events again
    // would nest the loops, and its end would switch the filter off under the outer one.
    if (qApp == nullptr || pausing_) {
        std::this_thread::sleep_for(pause);
        return true;
    }
    const Clock::time_point end = Clock::now() + pause;
    // The stop is offered while the window waits.
    const bool enabled = stop_ != nullptr && !stop_->isEnabled();
    if (enabled) stop_->setEnabled(true);
    pausing_ = true;
    for (;;) {
        // Events are processed before the time is looked at, so even a pause of zero repaints
        // once. Socket notifiers stay out, as their handlers would run program code in the middle
        // of the wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
        const Clock::duration left = end - Clock::now();
        if (stopped_ || left <= Clock::duration::zero()) break;
        // A pause of 25 ms sleeps about 10, 10 and 5 ms, so a stop is noticed within about one
        // step.
        std::this_thread::sleep_for(std::min<Clock::duration>(left, kLookStep));
    }
    pausing_ = false;
    if (enabled) stop_->setEnabled(false);
    return !stopped_;
}

bool WindowWait::OfTheWindow(QObject* receiver) const {
    // Input from the window system reaches the native window object first and its widgets after,
    // so both count as the window.
    if (receiver == window_.windowHandle()) return true;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    return widget != nullptr && widget->window() == &window_;
}

bool WindowWait::IsStop(QObject* receiver, QEvent* event) const {
    if (stop_ == nullptr || !OfTheWindow(receiver)) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) return true;
            // These keys press whichever button has the focus, so they stop the wait only when
            // that is the stop button.
            const bool pressesButton = key->key() == Qt::Key_Space ||
                                       key->key() == Qt::Key_Return ||
                                       key->key() == Qt::Key_Enter;
            return pressesButton && OnButton(QApplication::focusWidget(), stop_);
        }
        // Qt sends the shortcut of a button's access key to the button itself, so the receiver
        // tells whose it is.
        case QEvent::Shortcut:
            return OnButton(qobject_cast<QWidget*>(receiver), stop_);
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            // Sent to the window (the window system's), or to the widget under the pointer.
            if (receiver == window_.windowHandle())
                return OnButton(window_.childAt(mouse->position().toPoint()), stop_);
            const auto* widget = static_cast<QWidget*>(receiver);
            return OnButton(widget, stop_) &&
                   widget->rect().contains(mouse->position().toPoint());
        }
        default:
            return false;
    }
}

bool WindowWait::eventFilter(QObject* receiver, QEvent* event) {
    if (!pausing_ || Shows(event->type())) return false;
    if (event->type() == QEvent::DeferredDelete) {
        // Swallowing the request alone would leave the object alive for good, so it is made again.
        receiver->deleteLater();
    } else if (IsStop(receiver, event)) {
        // The stopping event is swallowed too, so the button's own click handler does not run; the
        // caller learns of the stop from Pause or stopped().
        stopped_ = true;
    }
    return true;
}

}  // namespace core
