/*
 * Moves a window once, at its first show event, through an event filter that the window owns and
 * that removes itself afterwards. Waiting for the show lets the frame and the area be measured as
 * they then are.
 */
#include "fixed_assets/windows/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace fixed_assets {

namespace {

class LeftEdgePlacer : public QObject {
public:
    LeftEdgePlacer(QWidget* window, LeftEdge height)
        : QObject(window), window_(window), height_(height) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Show) return false;
        QWidget* frame = window_;
        QSize room;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
            sub && sub->mdiArea()) {
            frame = sub;
            room = sub->mdiArea()->viewport()->size();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            room = screen->geometry().size();
        }
        // Never negative, so a frame taller than the area starts at the top. With 880 of room and
        // a frame of 400, 480 are free and UpperEighth gives 60.
        const int freeHeight = std::max(0, room.height() - frame->height());
        frame->move(0, height_ == LeftEdge::Top ? 0 : freeHeight / 8);
        window_->removeEventFilter(this);
        // Deletion is deferred because the filter is still running its own method.
        deleteLater();
        return false;
    }

private:
    QWidget* window_;
    LeftEdge height_;
};

}  // namespace

void PlaceAtLeftEdge(QWidget* window, LeftEdge height) {
    window->installEventFilter(new LeftEdgePlacer(window, height));
}

}  // namespace fixed_assets
