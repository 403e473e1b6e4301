// Watches a window while its operation waits for another workstation (core/windows/window_wait.h)
// as a user would: before each pause of the waits it asks the window for a repaint, and counts
// the paints the window gets meanwhile; once `stopNow` says so, it posts the user's stop - a
// click on `stop`, or Esc without it - as the window system hands it over, to be taken at that
// pause. Start it once the child processes are forked (support/pause_watch.h).
//
//   WindowWaitWatch user(window, [&](const PauseWatch&) { return told(); }, window.Command2);
//   window.command1->click();
//   EXPECT_GT(user.paintsWhileWaiting(), 0);
//   EXPECT_EQ(user.pausesAfterStop(), 0);   // the stop ended the waiting
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <optional>

#include "support/pause_watch.h"

class WindowWaitWatch : public QObject {
public:
    WindowWaitWatch(QWidget& window, std::function<bool(const PauseWatch&)> stopNow = {},
                    QAbstractButton* stop = nullptr)
        : window_(window), stopNow_(std::move(stopNow)), stop_(stop) {
        window_.installEventFilter(this);
        watch_.emplace([this](const PauseWatch& watch) { Paused(watch); });
    }
    ~WindowWaitWatch() override { window_.removeEventFilter(this); }

    const PauseWatch& watch() const { return *watch_; }
    // The paints since the first pause.
    int paintsWhileWaiting() const { return paints_; }
    // Whether the stop was posted, and the pauses after the one in which it was taken.
    bool stopPosted() const { return stoppedAt_ >= 0; }
    int pausesAfterStop() const { return stopPosted() ? watch_->pauses() - stoppedAt_ - 1 : 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && watch_ && watch_->pauses() > 0) ++paints_;
        return false;
    }

private:
    void Paused(const PauseWatch& watch) {
        window_.update();
        if (stopPosted() || !stopNow_ || !stopNow_(watch)) return;
        stoppedAt_ = watch.pauses();
        if (stop_ == nullptr) {
            QCoreApplication::postEvent(
                &window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return;
        }
        const QPointF centre = QRectF(stop_->rect()).center();
        const QPointF global = stop_->mapToGlobal(centre);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                stop_, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                       type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                        : Qt::NoButton,
                                       Qt::NoModifier));
        }
    }

    QWidget& window_;
    std::function<bool(const PauseWatch&)> stopNow_;
    QAbstractButton* stop_;
    int paints_ = 0;
    int stoppedAt_ = -1;
    std::optional<PauseWatch> watch_;
};
