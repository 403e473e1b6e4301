/*
 * Computes where a window goes on the primary screen, how far it may widen, and paints its
 * background from the main window's picture. Positions and widths are worked out from the screen
 * or the main window's area at the moment of the call and are not followed afterwards.
 * TakeBackground reads the style from the session parameters and applies the picture first, then
 * the page colours.
 */
#include "core/windows/window_look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "core/store/session_records.h"
#include "core/windows/main_frame.h"

namespace core {

namespace {

QRect ScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QPoint CentredOnScreen(QSize size) {
    const QRect screen = ScreenGeometry();
    // A window larger than the screen gets a negative corner and sticks out equally on both sides:
    // 1100 wide on 1024 gives -38.
    return {(screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2};
}

void CentreOnScreen(QWidget& window) { window.move(CentredOnScreen(window.size())); }

void PlaceInUpperEighth(QWidget& window) {
    const QRect screen = ScreenGeometry();
    window.move((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 8);
}

int WidenOnScreen(QWidget& window, int lacking) {
    // The frame that the main window's area draws around a function window.
    constexpr int kFrameAllowance = 16;
    const QMdiArea* area = mainframe::ChildArea();
    const int room =
        (area ? area->viewport()->width() : ScreenGeometry().width()) - kFrameAllowance;
    // In an area 1016 wide the room is 1000: a window of 900 lacking 150 grows by 100. One already
    // wider than the room gives a negative difference, held at 0.
    const int grown = std::max(0, std::min(lacking, room - window.width()));
    if (grown > 0) window.setFixedWidth(window.width() + grown);
    return grown;
}

void TakeMainWindowPicture(QWidget& window) {
    const QLabel* picture = mainframe::Control<QLabel>("PictureX");
    if (!picture || picture->pixmap().isNull()) return;
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(picture->pixmap()));
    window.setPalette(palette);
    // A child widget does not paint its own background unless told to, so a panel would ignore the
    // brush without this.
    window.setAutoFillBackground(true);
}

TabColours StandardTabColours() {
    return {QColor(215, 240, 247), QColor(195, 229, 247), QColor(224, 224, 224)};
}

void TakeBackground(QWidget& window, const BackgroundParts& parts) {
    const int style = store::SessionParameters().backgroundStyle;
    if (style <= 0) return;
    TakeMainWindowPicture(window);
    if (parts.panel) TakeMainWindowPicture(*parts.panel);
    if (parts.tabs) TakeMainWindowPicture(*parts.tabs);
    if (!parts.tabs || !parts.tabColours) return;
    const TabColours& colours = *parts.tabColours;
    const QColor colour = style == 1   ? colours.style1
                          : style == 2 ? colours.style2
                          : style == 3 ? colours.style3
                                       : QColor();
    // A style above 3 has no colour here: the picture is taken, but the pages stay as they are.
    if (!colour.isValid()) return;
    for (int i = 0; i < parts.tabs->count(); ++i) {
        QWidget* page = parts.tabs->widget(i);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, colour);
        page->setPalette(palette);
        page->setAutoFillBackground(true);
    }
}

}  // namespace core
