// A splash picture in a window made directly on an X11 display. A toolkit window asks the
// display several questions while it is made and shown, and waits for each answer, as it does
// for the hourglass's animated shapes; this window asks none: its picture becomes its
// background on the display, which then repaints it itself, and it shows the display's own watch
// pointer. Only one at a time; GUI thread only.
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>

namespace platform {

// Shows the picture with its top-left corner at `place` (screen pixels) and returns true, when
// the application runs on X11 on a display whose one screen takes the picture's pixels as they
// are (24-bit true colour, 32 bits a pixel, least significant byte first, no scaling); returns
// false otherwise, and nothing is shown. A key pressed on the window calls `keyPressed`, as the
// application processes its events. Nothing when one is already shown (returns true).
bool ShowNativeSplash(const QImage& picture, QPoint place, std::function<void()> keyPressed);

// Closes the window shown; nothing when none is.
void CloseNativeSplash();

// Whether a window is shown.
bool NativeSplashShown();

// The window shown, as the display names it (tests), or 0.
unsigned NativeSplashWindowId();

}  // namespace platform
