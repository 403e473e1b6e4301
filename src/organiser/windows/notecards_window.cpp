/*
 * Shows one text box for whichever of eight cards is in front and writes its edits back under that
 * card's id. The tab control is what knows the current card: a change there refills the box, and a
 * text change asks the control which card to store. formLoad reads the parameters and opens the
 * note pages before it fills the first card, since the fill reads from those pages. Closing or
 * destroying the window releases them.
 */
#include "organiser/windows/notecards_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "accounts/windows/notes_box.h"
#include "core/archive_status.h"
#include "core/records/organiser_records.h"
#include "core/store/session_records.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "organiser/notes_pages.h"
#include "organiser/windows/notebook_window.h"
#include "organiser/windows/tab_book.h"

namespace organiser {

std::int16_t gLastNotecard = 0;

NOTES2::NOTES2(QWidget* parent)
    : QWidget(parent), drag_(this),
      storeFailures_(core::kArchiveNotePages, kNotePageStorePosition) {
    setObjectName(QStringLiteral("NOTES2"));
    setWindowTitle(QStringLiteral("Notes"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(core::Px(7800), core::Px(5400));

    vaTabPro1 = new TabBook(TabBook::Style::Cards, 8, 0, this);
    vaTabPro1->setGeometry(rect());
    for (int i = 0; i < 8; ++i) vaTabPro1->setTabCaption(i, QStringLiteral("Tab %1").arg(i));
    RichTextBox1 = new accounts::NotesBox(vaTabPro1);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // pageArea is worked out from the control's width and height, so the control needs its
    // geometry first.
    RichTextBox1->setGeometry(vaTabPro1->pageArea());
    InstallNotesPopup(RichTextBox1, 3);

    connect(vaTabPro1, &TabBook::pageChanged, this, [this](int card, int) { ShowNotecard(card); });
    connect(RichTextBox1, &QTextEdit::textChanged, this, &NOTES2::StoreNotecard);
    connect(vaTabPro1, &TabBook::mousePressed, this,
            [this](Qt::MouseButton button, QPoint at) { drag_.Pressed(button, at); });
    connect(vaTabPro1, &TabBook::mouseReleased, this,
            [this](Qt::MouseButton button, QPoint at) { drag_.Released(button, at); });
    core::CloseOnEscape(this);
    formLoad();
}

NOTES2::~NOTES2() { Close(); }

void NOTES2::formLoad() {
    ReadNotesParameters();
    ApplyNotecardParameters();
    if (core::store::SessionParameters().showBackgroundPicture == 0) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ColourOfValue(core::store::SessionParameters().backColor));
        setPalette(palette);
        setAutoFillBackground(true);
        vaTabPro1->setPalette(palette);
        vaTabPro1->setAutoFillBackground(true);
    }
    pages_ = OpenNotePages();
    {
        // setPosition emits only when the position changes, so the signal is blocked and the
        // direct ShowNotecard below fills the box once in either case.
        const QSignalBlocker quiet(vaTabPro1);
        vaTabPro1->setPosition(gLastNotecard, 0);
    }
    ShowNotecard(vaTabPro1->activeTab());
}

// Left at (room - width) / 2 and top at (room - height) / 1.7, on the screen or in the main
// window's area.
void NOTES2::showEvent(QShowEvent* event) {
    MakeFrameless(this);
    // Only the first show places the window; a later one leaves it where it was dragged.
    if (!placed_) {
        placed_ = true;
        QWidget* frame = FrameOf(this);
        QSize room;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
            room = sub->mdiArea()->viewport()->size();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            room = screen->availableSize();
        // For a room 1080 high and a frame 360 high, top is int(720 / 1.7) = 423, a little below
        // the centred 360. A frame larger than the room starts at 0.
        if (room.isValid())
            frame->move(std::max(0, (room.width() - frame->width()) / 2),
                        std::max(0, int((room.height() - frame->height()) / 1.7)));
    }
    QWidget::showEvent(event);
}

void NOTES2::ApplyNotecardParameters() {
    const core::NotesParametersRecord& look = core::store::NotesParameters();
    for (int i = 0; i < 8; ++i) {
        // Tabs count from 0 and the parameter entries used here from 1: card 0 takes entry 1, card
        // 7 entry 8.
        const std::size_t entry = std::size_t(i) + 1;
        vaTabPro1->setTabCaption(i, look.notecardTabLabel[entry]);
        vaTabPro1->setTabColour(i, ColourOfValue(look.notecardTabColour[entry]));
        vaTabPro1->setTabCaptionColour(
            i, CaptionColourOfCode(look.notecardLabelColour[entry], vaTabPro1->tabCaptionColour(i)));
    }
}

// FillNotesBox can make the box read-only but does not lift that, so without the reset a card
// shown after an unreadable one would stay locked.
void NOTES2::ShowNotecard(int card) {
    RichTextBox1->setReadOnly(false);  // unless the card cannot be read
    FillNotesBox(RichTextBox1, NotecardId(card), storing_);
}

void NOTES2::StoreNotecard() {
    if (!storing_ || closed_) return;
    storeFailures_.After(StoreNotePage(NotecardId(vaTabPro1->activeTab()), RichTextBox1->notes()));
}

void NOTES2::Close() {
    // closeEvent and the destructor both come here, and the flag makes the second call do nothing.
    // The tab control is a child widget, still alive in the destructor body, so its active tab can
    // be read.
    if (closed_) return;
    closed_ = true;
    pages_.reset();
    gLastNotecard = std::int16_t(vaTabPro1->activeTab());
}

void NOTES2::closeEvent(QCloseEvent* event) {
    Close();
    QWidget::closeEvent(event);
}

}  // namespace organiser
