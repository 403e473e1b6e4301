#include "accounts/window_look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include "core/archives.h"
#include "core/main_frame.h"
#include "core/window_look.h"

namespace {

QSize FreeArea(QWidget* window) {
    if (QMdiArea* area = mainframe::ChildArea()) return area->viewport()->size();
    if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->availableSize();
    return window->size();
}

void Place(QWidget* window, int verticalDivisor) {
    const QSize free = FreeArea(window);
    const int left = std::max(0, (free.width() - window->width()) / 2);
    const int top = std::max(0, (free.height() - window->height()) / verticalDivisor);
    QWidget* frame = window->parentWidget() ? window->parentWidget() : window;
    frame->move(left, top);
}


}  // namespace

void PlaceWindow(QWidget* window) { Place(window, 8); }
void CentreWindow(QWidget* window) { Place(window, 2); }

TabColours PartyFormTabColours() {
    return {QColor(215, 240, 247), QColor(195, 229, 247), QColor(224, 224, 224)};
}

TabColours PartyCardTabColours() {
    return {QColor(215, 240, 247), QColor(189, 211, 255), QColor(224, 224, 224)};
}

void ApplyBackground(QWidget* window, QTabWidget* tabs, const TabColours* colours, QWidget* panel) {
    const int style = gParametersReadBuffer.backgroundStyle;
    if (style <= 0) return;
    TakeMainWindowPicture(*window);
    if (panel) TakeMainWindowPicture(*panel);
    if (tabs) TakeMainWindowPicture(*tabs);
    if (tabs && colours) {
        const QColor colour = style == 1 ? colours->style1
                              : style == 2 ? colours->style2
                              : style == 3 ? colours->style3
                                           : QColor();
        if (colour.isValid()) {
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget* page = tabs->widget(i);
                QPalette palette = page->palette();
                palette.setColor(QPalette::Window, colour);
                page->setPalette(palette);
                page->setAutoFillBackground(true);
            }
        }
    }
}

PlacedWindow::PlacedWindow(Placement placement, QWidget* parent)
    : QWidget(parent), placement_(placement) {}

void PlacedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    if (placement_ == Placement::Centred) CentreWindow(this);
    else PlaceWindow(this);
}
