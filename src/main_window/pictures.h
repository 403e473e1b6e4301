// The main window's pictures, drawn by the program: the main background, the three
// background styles of the function windows, the toolbar strip and the toolbar buttons.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPixmap>

namespace main_window {

// The main background is a picture of 2000 x 1400; this draws its part of the given size from
// the top-left corner (at most the whole picture), so that a window draws what it shows. Within
// a part prepared beforehand (PrepareMainBackground) it hands out that part's pixels instead.
QSize MainBackgroundSize();
QPixmap MainBackgroundPicture(QSize size = MainBackgroundSize());
// Starts preparing the part of the given size on a thread of its own: the start-up prepares
// the part that the main window shows on the screen while the main window loads. The part is
// kept between runs as the file "main-background" (core/windows/kept_pictures.h): a start reads
// the part an earlier one drew under the same key, and a part drawn is handed over first and
// then kept by the same thread (the program's end waits for it once the part is taken).
void PrepareMainBackground(QSize size);
// The key the part of the given size is kept under on this display.
QByteArray MainBackgroundKey(QSize size);
// Forgets the part prepared, as a new start has none (tests).
void ForgetPreparedMainBackground();
// Starts drawing, on a thread of its own, the pictures below that a main window shows from the
// start (the styles, the strip, the toolbar buttons and the program's picture): the start-up
// calls it before the splash, and the main window then takes them drawn. The first text drawn
// there loads the fonts' database meanwhile.
void PrepareWindowPictures();
QPixmap StyleBackgroundPicture(int style);  // styles 1, 2, 3; a tile for window backgrounds
QPixmap ToolbarStripPicture();         // 2000 x 37
QPixmap ToolbarButtonPicture(int index);  // 24 x 24, the buttons of the toolbar
QPixmap ProgramPicture();              // 32 x 32, the icon of the program's windows

// A colour value as the parameters store it (red in the low byte). Values outside
// 0..0xFFFFFF (system colours) give the usual grey of an application's workspace.
QColor ColorFromValue(qint64 value);

}  // namespace main_window
