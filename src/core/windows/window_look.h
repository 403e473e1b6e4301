// Where the windows place themselves and the background they take from the main window.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

class QTabWidget;
class QWidget;

namespace core {

// Centred on the screen both ways (messages, the print preview, password windows...).
void CentreOnScreen(QWidget& window);
// Where CentreOnScreen puts the top-left corner of a window of that size.
QPoint CentredOnScreen(QSize size);

// Centred horizontally and at one eighth of the free height from the top (most function
// windows); whole divisions.
void PlaceInUpperEighth(QWidget& window);

// Widens the window by `lacking` pixels, as far as the width it may take allows (the main
// window's area, or the screen without one, less the frame around the window), so that a
// part drawn for a wider screen shows whole on a narrower one; answers the pixels it grew
// (0 when it could not). The window moves and grows its own parts by that much.
//   const int grown = WidenOnScreen(*this, neededWidth - part->width());
//   part->resize(part->width() + grown, part->height());
int WidenOnScreen(QWidget& window, int lacking);

// The main window's background picture (PictureX) as the window's background; nothing
// without a main window or a picture. Windows take it through TakeBackground below.
void TakeMainWindowPicture(QWidget& window);

// The tab colours of the three background styles.
struct TabColours {
    QColor style1;
    QColor style2;
    QColor style3;
};
// The tab page colours of the windows with tabs (the parameters, the party registration and
// change); a window with its own shades passes its own TabColours.
TabColours StandardTabColours();

// What takes the background along with the window: a panel (a frame or picture box that
// would otherwise hide it) and a tab control, whose pages take the colour of the style.
struct BackgroundParts {
    QWidget* panel = nullptr;
    QTabWidget* tabs = nullptr;
    const TabColours* tabColours = nullptr;
};

// The background of a window at load, by the parameters: when backgroundStyle is above 0 the
// window (and the panel and tab control of `parts`, when given) takes the main window's
// picture; with tab colours, the pages of the tab control take the colour of the style.
// Nothing at style 0.
//   TakeBackground(*this);
//   TakeBackground(*this, {.tabs = TabPro1, .tabColours = &colours});
void TakeBackground(QWidget& window, const BackgroundParts& parts = {});

}  // namespace core
