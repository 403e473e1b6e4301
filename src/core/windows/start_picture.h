// The splash's start picture, 400 x 263, drawn by the program and kept in a file between runs
// (kept_pictures.h), so that a start shows it without loading the fonts of its texts and
// shaping them. Besides the key's shared part, its key names the picture's pixel format and
// resolution and the faces fontconfig gives its texts (their files and rendering settings). A
// start that used the kept picture draws it again on a thread once the start-up is over
// (CheckKeptStartPicture) and keeps the new one when the two differ, so that a change the key
// does not tell (a font setting it does not name) shows at one start at most.
#pragma once

#include <QImage>
#include <QString>

namespace core {

// Starts reading the fonts' configuration on a thread and telling there the faces of the
// picture's texts: the program calls it first thing, so that both are done while the
// application connects to the display.
void PrepareStartPicture();

// The start picture: the kept one when its file matches the key, else drawn now (and kept).
QImage StartPicture();

// Whether StartPicture's last answer was the kept picture.
bool StartPictureWasKept();

// Draws the start picture again on a thread and keeps it when it differs from the kept one
// (nothing when the last start picture was drawn, not read): KeepPictureLater, which the
// program's end waits for. The picture is kept as the file "start-picture".
void CheckKeptStartPicture();

// The start picture drawn into an image of the display's pixel format and resolution.
QImage DrawStartPicture();
// The key the start picture is kept under on this display with these fonts.
QByteArray StartPictureKey();

}  // namespace core
