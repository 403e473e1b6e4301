// MDIForm1, the main window: the menu bar Menu1, the toolbar strip Picture5 with its
// buttons, the area of the function windows, and the status bar XPPanel3 with the hint
// (Label1), the year (Label2), an empty middle field (Label3) and the company (Label4).
// It also keeps, hidden, the background pictures Picture1 to Picture4 and PictureX, the
// one the function windows take as their background; Picture1 holds the part of the main
// background that the area of the function windows has needed so far.
#pragma once

#include <QMainWindow>
#include <QMap>

#include "core/windows/window_controls.h"

class QFrame;
class QLabel;
class QMdiArea;
class QMenuBar;
class QToolButton;

namespace main_window {

class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and its controls and registers it as the program's main window.
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The load sequence: data directory, common archives, parameters, look, print
    // settings, font check, the window shown, the company choice. Returns false when the
    // program was ended on the way (runtime::EndProgram was called).
    bool formLoad();

    // The look rules: the status bar and the background colour (applied before the first
    // run is initialised) ...
    void ApplyStatusBarAndColour(int showStatusBar, qint64 backColor);
    // ... then the toolbar, the function windows' background and the main background.
    void ApplyToolbarAndPictures(int showToolbar, int backgroundStyle, int showBackgroundPicture);
    // Both, from the parameters in force.
    void ApplyLookFromParameters();

    // Places the status bar's fields for the current width (also run on every resize).
    void PlaceStatusFields();

    QToolButton* button(int index) const { return Button.value(index); }

    // The controls, named as the other windows know them.
    QMenuBar* Menu1 = nullptr;
    QLabel* Picture5 = nullptr;
    QMap<int, QToolButton*> Button;
    QMdiArea* MDIClient = nullptr;
    QFrame* XPPanel3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QFrame* Line3 = nullptr;
    QFrame* Line4 = nullptr;
    QFrame* Line5 = nullptr;
    QFrame* Line6 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Picture4 = nullptr;
    QLabel* PictureX = nullptr;
    QWidget* XPPop1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;  // every close request runs the exit
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildToolbar();
    void BuildStatusBar();
    // The program's picture, the toolbar's strip and buttons, the three background styles.
    void SetPictures();
    void statusFieldClick();
    // Puts the main background behind the function windows, drawn as far as the area shows.
    void ShowMainBackground();
    bool mainBackgroundShown_ = false;
};

}  // namespace main_window
