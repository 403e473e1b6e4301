// The main window's pictures, drawn by the program: the main background, the three
// background styles of the function windows, the toolbar strip and the toolbar buttons.
#pragma once

#include <QColor>
#include <QPixmap>

namespace main_window {

// The main background is a picture of 2000 x 1400; this draws its part of the given size from
// the top-left corner (at most the whole picture), so that a window draws what it shows.
QSize MainBackgroundSize();
QPixmap MainBackgroundPicture(QSize size = MainBackgroundSize());
QPixmap StyleBackgroundPicture(int style);  // styles 1, 2, 3; a tile for window backgrounds
QPixmap ToolbarStripPicture();         // 2000 x 37
QPixmap ToolbarButtonPicture(int index);  // 24 x 24, the buttons of the toolbar
QPixmap ProgramPicture();              // 32 x 32, the icon of the program's windows

// A colour value as the parameters store it (red in the low byte). Values outside
// 0..0xFFFFFF (system colours) give the usual grey of an application's workspace.
QColor ColorFromValue(qint64 value);

}  // namespace main_window
