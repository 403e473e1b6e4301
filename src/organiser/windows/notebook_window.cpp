/*
 * Shows a tabbed notebook two pages at a time and stores the text as it is typed. A page change in
 * the tab book runs ShowNotebookSpread, which asks PageOfBox what each box holds and fills both;
 * each change of text runs StoreNotebookPage, which saves the box under the page the book is now
 * at. The flag storing_ separates typing from text set by the program, and closed_ stops storing
 * once the pages are released.
 */
#include "organiser/windows/notebook_window.h"

#include <QCloseEvent>

#include "accounts/windows/notes_box.h"
#include "core/archive_status.h"
#include "core/records/organiser_records.h"
#include "core/store/session_records.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "organiser/notes_pages.h"
#include "organiser/windows/tab_book.h"

namespace organiser {

// Code 1 is white and 2 is black; any other code gives back the colour passed in, so the caller
// can assign the result without testing the code.
QColor CaptionColourOfCode(int code, const QColor& unchanged) {
    if (code == 1) return QColor(255, 255, 255);
    if (code == 2) return QColor(0, 0, 0);
    return unchanged;
}

NOTES::NOTES(QWidget* parent)
    : QWidget(parent), drag_(this),
      storeFailures_(core::kArchiveNotePages, kNotePageStorePosition) {
    setObjectName(QStringLiteral("NOTES"));
    setWindowTitle(QStringLiteral("Notes"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(core::Px(10500), core::Px(6600));

    // The first count, five tabs, must agree with the loop in ApplyNotebookParameters.
    vaTabPro1 = new TabBook(TabBook::Style::Book, 5, 10, this);
    vaTabPro1->setGeometry(rect());
    RichTextBox1 = new accounts::NotesBox(vaTabPro1);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(vaTabPro1->pageArea(true));
    RichTextBox2 = new accounts::NotesBox(vaTabPro1);
    RichTextBox2->setObjectName(QStringLiteral("RichTextBox2"));
    RichTextBox2->setGeometry(vaTabPro1->pageArea(false));
    for (accounts::NotesBox* box : {RichTextBox1, RichTextBox2}) {
        box->setFrameShape(QFrame::NoFrame);
        box->setReadOnly(true);
        box->hide();  // the book opens on its cover
    }
    InstallNotesPopup(RichTextBox1, 1);
    InstallNotesPopup(RichTextBox2, 2);

    connect(vaTabPro1, &TabBook::pageChanged, this, &NOTES::ShowNotebookSpread);
    // textChanged is emitted for text set by the program as well as for typing, which is why
    // StoreNotebookPage tests storing_ first.
    connect(RichTextBox1, &QTextEdit::textChanged, this,
            [this] { StoreNotebookPage(NotebookBox::Left); });
    connect(RichTextBox2, &QTextEdit::textChanged, this,
            [this] { StoreNotebookPage(NotebookBox::Right); });
    connect(vaTabPro1, &TabBook::mousePressed, this,
            [this](Qt::MouseButton button, QPoint at) { drag_.Pressed(button, at); });
    connect(vaTabPro1, &TabBook::mouseReleased, this,
            [this](Qt::MouseButton button, QPoint at) { drag_.Released(button, at); });
    core::CloseOnEscape(this);
    formLoad();
}

// Covers a window destroyed without a close event; after a normal close this does nothing.
NOTES::~NOTES() { Close(); }

void NOTES::formLoad() {
    core::PlaceInUpperEighth(*this);
    // The parameters are read before they are applied, since the next call takes the whole look of
    // the book from that record.
    ReadNotesParameters();
    ApplyNotebookParameters();
    pages_ = OpenNotePages();
}

void NOTES::showEvent(QShowEvent* event) {
    MakeFrameless(this);
    QWidget::showEvent(event);
}

void NOTES::ApplyNotebookParameters() {
    const core::NotesParametersRecord& look = core::store::NotesParameters();
    for (int i = 0; i < 5; ++i) {
        // The record's arrays are used from element 1: tab 0 takes element 1 and tab 4 takes
        // element 5.
        vaTabPro1->setTabCaption(i, look.notebookTabLabel[std::size_t(i) + 1]);
        vaTabPro1->setTabColour(i, ColourOfValue(look.notebookTabColour[std::size_t(i) + 1]));
        vaTabPro1->setTabCaptionColour(
            i, CaptionColourOfCode(look.notebookLabelColour[std::size_t(i) + 1],
                                   vaTabPro1->tabCaptionColour(i)));
    }
    vaTabPro1->setCoverColour(ColourOfValue(look.notebookCoverColour));
}

accounts::NotesBox* NOTES::Box(NotebookBox box) const {
    return box == NotebookBox::Left ? RichTextBox1 : RichTextBox2;
}

// Works in two passes. The first sets visibility and read-only state and empties boxes that have
// no page; the second fills both in the order FillOrder gives. On the cover both boxes are hidden.
void NOTES::ShowNotebookSpread(int tab, int page) {
    const bool cover = vaTabPro1->onCover();
    for (NotebookBox side : {NotebookBox::Left, NotebookBox::Right}) {
        accounts::NotesBox* box = Box(side);
        box->setVisible(!cover);
        const BoxPage shown = PageOfBox(side, tab, page);
        box->setReadOnly(!shown.stored);
        if (shown.id.isEmpty()) {
            // A box with no page of its own at this spread: empty, and nothing is stored.
            const bool was = storing_;
            // Clearing emits textChanged, which would otherwise reach StoreNotebookPage. The
            // earlier value is put back, not simply true, so a caller that had storing off keeps
            // it off.
            storing_ = false;
            box->clear();
            storing_ = was;
        }
    }
    for (NotebookBox side : FillOrder(tab, page))
        FillNotesBox(Box(side), PageOfBox(side, tab, page).id, storing_);
    // Typing goes to a page that keeps it: the focus leaves a page that keeps nothing.
    const QWidget* focus = focusWidget();
    // A box that can be typed in keeps the focus, so turning pages does not move the cursor to the
    // other side.
    if (focus && (focus == RichTextBox1 || focus == RichTextBox2) &&
        !static_cast<const accounts::NotesBox*>(focus)->isReadOnly())
        return;
    // Otherwise the focus goes to the first page that is stored, left before right; if neither is,
    // it stays where it was.
    for (NotebookBox side : {NotebookBox::Left, NotebookBox::Right}) {
        if (!PageOfBox(side, tab, page).stored) continue;
        Box(side)->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// The page is worked out from the book's position at this moment, not remembered from the last
// fill. Each change hands over the whole text of the box, and the outcome goes to storeFailures_.
void NOTES::StoreNotebookPage(NotebookBox box) {
    if (!storing_ || closed_) return;
    const BoxPage page = PageOfBox(box, vaTabPro1->activeTab(), vaTabPro1->currentPage());
    if (!page.stored) return;
    storeFailures_.After(StoreNotePage(page.id, Box(box)->notes()));
}

// Reached from both closeEvent and the destructor, so a second call must do nothing. The flag is
// set before the pages are released, so a text change arriving during or after the release is not
// stored.
void NOTES::Close() {
    if (closed_) return;
    closed_ = true;
    pages_.reset();
}

void NOTES::closeEvent(QCloseEvent* event) {
    Close();
    QWidget::closeEvent(event);
}

}  // namespace organiser
