/*
 * Gives the notes windows their frame removal, drag moves, right-button menu and the loading of a
 * page into its box. A drag is measured from two events, press and release, and the frame stays
 * put in between. Loading works with the caller's change handler through a shared flag, lowered
 * while a box is emptied for a page that could not be read.
 */
#include "organiser/windows/notes_frame.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "accounts/windows/notes_box.h"
#include "core/archive_status.h"
#include "core/store/archive_list.h"
#include "core/windows/edit_popup.h"
#include "isam/isam.h"
#include "organiser/notes_pages.h"

namespace organiser {

namespace {
constexpr int kNotePageReadPosition = 1295;  // a page or a card shown
}  // namespace

void MakeFrameless(QWidget* window) {
    QWidget* frame = FrameOf(window);
    // Changing a window flag hides a visible widget, so the visibility is read first and the frame
    // shown again at the end.
    const bool visible = frame->isVisible();
    frame->setWindowFlag(Qt::FramelessWindowHint, true);
    if (frame != window) {
        frame->setContentsMargins(0, 0, 0, 0);
        frame->resize(window->size());
    }
    if (visible) frame->show();
}

void WindowDrag::Pressed(Qt::MouseButton button, QPoint position) {
    if (button != Qt::LeftButton || active_) return;
    start_ = position;
    active_ = true;
}

void WindowDrag::Released(Qt::MouseButton button, QPoint position) {
    if (button != Qt::LeftButton || !active_) return;
    active_ = false;
    QWidget* frame = FrameOf(window_);
    // Both positions are relative to the unmoved window, so their difference is the shift: pressed
    // at x 50 and released at 80, a frame at 100 goes to 130.
    const int left = std::max(0, frame->x() + position.x() - start_.x());
    frame->move(left, frame->y());
    const int top = std::max(0, frame->y() + position.y() - start_.y());
    frame->move(left, top);
}

namespace {
class NotesPopupFilter : public QObject {
public:
    NotesPopupFilter(accounts::NotesBox* box, std::int16_t source)
        : QObject(box), box_(box), source_(source) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) return false;
        box_->setFocus(Qt::MouseFocusReason);
        core::ShowNotesEditPopup(source_);
        // The press ends here, so the text box does not handle it as well.
        return true;
    }

private:
    accounts::NotesBox* box_;
    std::int16_t source_;
};
}  // namespace

void InstallNotesPopup(accounts::NotesBox* box, std::int16_t source) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a scroll area arrive at its viewport, hence the filter there. The box is the
    // filter's parent and deletes it.
    box->viewport()->installEventFilter(new NotesPopupFilter(box, source));
}

void FillNotesBox(accounts::NotesBox* box, const QString& id, bool& storing) {
    const NotePage page = ReadNotePage(id);
    // Without "nn" (its open told) no page is read, and none can be stored over.
    const bool open = core::store::Handle(core::store::Archive::NotePages) != 0;
    const bool unread = open && page.status != isam::kOk && page.status != isam::kNotFound;
    if (unread) box->setReadOnly(true);
    if (page.status == isam::kOk) {
        box->setNotes(page.richText);
        return;
    }
    // clear() raises textChanged at once, so the flag is changed just for that call and then put
    // back; a caller's false stays false.
    const bool was = storing;
    storing = !unread && was;
    box->clear();
    storing = was;
    if (unread)
        core::CheckStatus(page.status, core::kOpRead, core::kArchiveNotePages,
                          kNotePageReadPosition);
}

}  // namespace organiser
