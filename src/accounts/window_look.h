// The placement and background that the windows of the chart of accounts take at load.
#pragma once

#include <QColor>

class QWidget;
class QTabWidget;

// Twips to pixels (15 twips to the pixel).
constexpr int TwipsToPixels(double twips) { return int(twips / 15.0 + 0.5); }

// Left edge at (free width) / 2 and top at (free height) / 8, both whole numbers, in the
// area that holds the window (the main window's child area, or the screen).
void PlaceWindow(QWidget* window);
// The same, centred both ways.
void CentreWindow(QWidget* window);

// The tab colours of the three background styles.
struct TabColours {
    QColor style1;
    QColor style2;
    QColor style3;
};
// Style 2 of the party registration and change windows, and of the party cards.
TabColours PartyFormTabColours();
TabColours PartyCardTabColours();

// When backgroundStyle is above 0 the window (and the extra widgets given) takes the main
// window's background picture PictureX; a tab control also takes the colour of the style.
void ApplyBackground(QWidget* window, QTabWidget* tabs = nullptr, const TabColours* colours = nullptr,
                     QWidget* panel = nullptr);

#include <QWidget>

// Base of the modeless windows here: placed at their first showing (inside the main window's
// child area when there is one).
class PlacedWindow : public QWidget {
public:
    enum class Placement { TopEighth, Centred };
    explicit PlacedWindow(Placement placement = Placement::TopEighth, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Placement placement_;
    bool placed_ = false;
};
