/*
 * Supplies the tab colours of the party windows and applies the background chosen in the
 * parameters. gParametersReadBuffer must be filled before ApplyBackground runs, as its style
 * decides everything.
 */
#include "accounts/window_look.h"

#include <QPalette>
#include <QTabWidget>

#include "core/archives.h"
#include "core/window_look.h"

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
    if (!tabs || !colours) return;
    const QColor colour = style == 1 ? colours->style1
                          : style == 2 ? colours->style2
                          : style == 3 ? colours->style3
                                       : QColor();
    // A style above 3 has no colour: the pictures are taken, but the pages keep their palette.
    if (!colour.isValid()) return;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, colour);
        page->setPalette(palette);
        // Without this a page would not paint its new Window colour.
        page->setAutoFillBackground(true);
    }
}
