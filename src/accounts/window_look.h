// The background that the windows of the chart of accounts take at load, and the pixel
// size of their twips.
#pragma once

#include <QColor>
#include <QWidget>

class QTabWidget;

// Twips to pixels (15 twips to the pixel).
constexpr int TwipsToPixels(double twips) { return int(twips / 15.0 + 0.5); }

// The tab colours of the three background styles.
struct TabColours {
    QColor style1;
    QColor style2;
    QColor style3;
};
// Style 2 of the party registration and change windows, and of the party cards.
TabColours PartyFormTabColours();
TabColours PartyCardTabColours();

// When backgroundStyle is above 0 the window (and its panel and tab control, when given)
// takes the main window's background picture PictureX; the tab control's pages also take
// the colour of the style.
void ApplyBackground(QWidget* window, QTabWidget* tabs = nullptr, const TabColours* colours = nullptr,
                     QWidget* panel = nullptr);
