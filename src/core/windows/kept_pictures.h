// Pictures the program draws the same way at every start, kept in files between runs
// (platform/picture_file.h) so that a start reads them instead of drawing them: the splash's
// start picture (start_picture.h) and the main background (main_window/pictures.h). Each is kept
// under a key of everything that shapes it besides the code that draws it; the key starts with
// the part every kept picture shares (KeptPictureKey): the program's file, which stands for the
// code (another build is another file), Qt's version and the file of its drawing library, and
// the display's platform.
//
// Pictures are kept only on a display (X11, Wayland) or where a test names the folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace core {

// The path of the kept picture `name` in the folder pictures are kept in; empty where none are
// kept. GUI thread only.
QString KeptPicturePath(const char* name);

// The folder pictures are kept in (tests); empty: the user's cache folder on a display.
void SetKeptPictureFolder(const QString& folder);

// The key of a kept picture: the part every kept picture shares followed by `own`, what else
// shapes the picture. Empty when the program's file or Qt's drawing library cannot be told
// (such a picture is then drawn every time). GUI thread only.
QByteArray KeptPictureKey(const QByteArray& own);

// Runs `work` (a picture's write, or a check that may write it) on a thread once the work
// started before it has ended; the program's end waits for it. GUI thread only.
void KeepPictureLater(std::function<void()> work);
// Waits until the work KeepPictureLater started has ended.
void WaitForKeptPictures();

}  // namespace core
