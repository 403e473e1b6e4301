/*
 * Places windows on the primary screen and lends them the main window's picture as background.
 * Placement uses the window's current size, so size it first.
 */
#include "core/window_look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "core/main_frame.h"

namespace {

QRect ScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void CentreOnScreen(QWidget& window) {
    const QRect screen = ScreenGeometry();
    window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

void PlaceInUpperEighth(QWidget& window) {
    const QRect screen = ScreenGeometry();
    // An eighth of the free height goes above: 400 spare pixels put the top at 50, where centring
    // gives 200.
    window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 8);
}

void TakeMainWindowPicture(QWidget& window) {
    const QLabel* picture = mainframe::Control<QLabel>("PictureX");
    if (!picture || picture->pixmap().isNull()) return;
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(picture->pixmap()));
    window.setPalette(palette);
    // Without this a child widget would not paint the brush.
    window.setAutoFillBackground(true);
}
