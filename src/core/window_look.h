// Where the windows place themselves and the background they take from the main window.
#pragma once

class QWidget;

// Centred on the screen both ways (messages, the print preview, password windows...).
void CentreOnScreen(QWidget& window);

// Centred horizontally and at one eighth of the free height from the top (most function
// windows); whole divisions.
void PlaceInUpperEighth(QWidget& window);

// The main window's background picture (PictureX) as the window's background; nothing
// without a main window or a picture. The callers apply it when backgroundStyle is above 0.
void TakeMainWindowPicture(QWidget& window);
