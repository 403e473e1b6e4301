// What the two notes windows share: no frame and no title bar, moving the window by a drag
// on its tab control (a press and a release of the left button; the edges stop at 0), the
// fill and the store of a notes box, and the notes pop-up menu of a box.
#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>

#include "core/windows/main_frame.h"

class QWidget;

namespace accounts {
class NotesBox;
}

namespace organiser {

// The frame that moves with the window: its sub-window in the main window's area, or the
// window itself.
using core::mainframe::FrameOf;
// Takes the frame and the title bar off the window (and its sub-window).
void MakeFrameless(QWidget* window);

class WindowDrag {
public:
    explicit WindowDrag(QWidget* window) : window_(window) {}
    void Pressed(Qt::MouseButton button, QPoint position);
    void Released(Qt::MouseButton button, QPoint position);
    bool active() const { return active_; }

private:
    QWidget* window_;
    bool active_ = false;
    QPoint start_;
};

// The right button pressed on the box shows the notes pop-up menu for the notes page `source`
// (1 and 2 the two pages of NOTES, 3 the page of NOTES2).
void InstallNotesPopup(accounts::NotesBox* box, std::int16_t source);

// Fills the box with a page read from "nn": its text when found; emptied when it has no
// record (the change stores the empty page); emptied without storing when the read failed,
// which is told (unless "nn" is not open, its open told already), and the box is made read-only, so
// that nothing typed takes the place of a page that was not read (the caller sets the box's
// read-only state before each fill, as the page allows). `storing` is the flag the box's change
// handler tests.
void FillNotesBox(accounts::NotesBox* box, const QString& id, bool& storing);

}  // namespace organiser
