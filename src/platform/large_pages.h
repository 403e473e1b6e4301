// Pictures the size of a screen in memory the system may back with large pages. A picture is
// first touched as it is drawn: in ordinary memory, one fault for every 4 KB page of it, and on a
// virtual machine a fault costs more than drawing the page (a 1280 x 1024 picture, 1,280 faults:
// about 15 ms of the 21-26 ms its first drawing takes on one thread); in 2 MB pages it takes three.
#pragma once

#include <QImage>

namespace platform {

// An uninitialised picture of `size` and `format`, laid out as QImage lays out its own. One of
// 2 MB or more has its pixels in a map of their own, aligned to 2 MB and marked for large pages,
// which the system gives where it offers them on request (Linux's transparent huge pages in
// "madvise" mode or "always"); elsewhere, and for a smaller picture, it is QImage's own. The map
// is handed back when the last copy sharing the pixels goes.
QImage ImageInLargePages(QSize size, QImage::Format format);

}  // namespace platform
