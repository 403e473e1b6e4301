/*
 * Shows and edits one note per day, with the calendar, the scroll bar and the search leading to
 * the same load. Picking a date raises selectionChanged, which sets currentDay_ and runs LoadDay;
 * edits travel back through registragg, which stores the editor's text under currentDay_. Because
 * filling the editor itself raises textChanged, currentDay_, unread_ and loadingEmpty_ must be set
 * before the text changes. The archive is opened before the first load and released at closing,
 * after the last save.
 */
#include "organiser/windows/agenda_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include "accounts/windows/notes_box.h"
#include "core/archive_status.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "isam/isam.h"
#include "organiser/windows/calendar_look.h"
#include "organiser/windows/tool_icons.h"
#include "platform/print_control.h"

namespace organiser {

namespace {
constexpr int kOpenPosition = 1291;
constexpr int kSavePosition = 1289;
constexpr int kClosePosition = 1293;
constexpr int kSearchPosition = 1290;
constexpr int kLoadPosition = 1288;  // the day's note
}  // namespace

AGENDA::AGENDA(QWidget* parent)
    : QWidget(parent), saveFailures_(core::kArchiveAgenda, kSavePosition) {
    setObjectName(QStringLiteral("AGENDA"));
    setWindowTitle(QStringLiteral("Agenda"));
    setFixedSize(core::Px(9735), core::Px(5010));

    CSCalendar1 = core::Place(new QCalendarWidget(this), "CSCalendar1", 120, 240, 3135, 4215);
    ItalianCalendarLook(*CSCalendar1);
    HPScroll = core::Place(new QScrollBar(Qt::Horizontal, this), "HPScroll", 120, 4440, 3165, 255);
    HPScroll->setRange(kFirstAgendaDay, kLastAgendaDay);
    HPScroll->setSingleStep(30);
    HPScroll->setPageStep(30);
    // This runs before valueChanged is connected, so the bar's first value does not move the
    // calendar.
    HPScroll->setValue(kFirstAgendaDay);

    RichTextBox1 = core::Place(new accounts::NotesBox(this), "RichTextBox1", 3480, 720, 6015, 3975);
    XPButton203 = MakeToolButton(this, "XPButton203", ToolPicture::Font,
                                 QStringLiteral("Font e colore"), 3480, 240);
    XPButton201 = MakeToolButton(this, "XPButton201", ToolPicture::AlignLeft,
                                 QStringLiteral("Allinea a sinistra"), 3840, 240);
    XPButton202 = MakeToolButton(this, "XPButton202", ToolPicture::Centre, QStringLiteral("Centra"),
                                 4200, 240);
    XPButton204 = MakeToolButton(this, "XPButton204", ToolPicture::AlignRight,
                                 QStringLiteral("Allinea a destra"), 4560, 240);
    XPButton206 = MakeToolButton(this, "XPButton206", ToolPicture::Print, QStringLiteral("Stampa"),
                                 4920, 240);
    XPButton207 = MakeToolButton(this, "XPButton207", ToolPicture::Today,
                                 QStringLiteral("Data odierna"), 5280, 240);
    text1 = core::MakeTextField(this, "text1", 100, 6720, 270, 1980);
    text1->setToolTip(QStringLiteral("Testo da ricercare"));
    XPButton2013 = MakeToolButton(this, "XPButton2013", ToolPicture::Back,
                                  QStringLiteral("Ricerca indietro"), 8745, 240);
    XPButton2012 = MakeToolButton(this, "XPButton2012", ToolPicture::Forward,
                                  QStringLiteral("Ricerca avanti"), 9120, 240);

    connect(CSCalendar1, &QCalendarWidget::selectionChanged, this, &AGENDA::CSCalendar1DateChange);
    connect(HPScroll, &QScrollBar::valueChanged, this, &AGENDA::HPScrollChange);
    connect(RichTextBox1, &QTextEdit::textChanged, this, &AGENDA::registragg);
    RichTextBox1->installEventFilter(this);
    // Wraps a formatting command of the editor into a slot that stores the note after it, whether
    // or not the command raised textChanged.
    const auto format = [this](void (accounts::NotesBox::*command)()) {
        return [this, command] {
            (RichTextBox1->*command)();
            registragg();
        };
    };
    connect(XPButton203, &QToolButton::clicked, this, format(&accounts::NotesBox::ChooseNotesFont));
    connect(XPButton201, &QToolButton::clicked, this, format(&accounts::NotesBox::AlignNotesLeft));
    connect(XPButton202, &QToolButton::clicked, this, format(&accounts::NotesBox::CentreNotes));
    connect(XPButton204, &QToolButton::clicked, this, format(&accounts::NotesBox::AlignNotesRight));
    connect(XPButton206, &QToolButton::clicked, this, &AGENDA::XPButton206Click);
    connect(XPButton207, &QToolButton::clicked, this, &AGENDA::XPButton207Click);
    connect(XPButton2012, &QToolButton::clicked, this, &AGENDA::XPButton2012Click);
    connect(XPButton2013, &QToolButton::clicked, this, &AGENDA::XPButton2013Click);
    core::InstallEditPopup(RichTextBox1);
    core::InstallEditPopup(text1);
    core::CloseOnEscape(this);
    // Loading comes after the connections, because the first day reaches the editor through
    // selectionChanged.
    formLoad();
}

AGENDA::~AGENDA() {
    // The editor is still alive in this body: child widgets go in the base destructor, after the
    // members. After a normal close the note is already stored, so nothing is done.
    if (!closed_) registragg();  // "gg" is closed after it
}

void AGENDA::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    // The archive must be open before the date is set below, as that loads today's note from it.
    agenda_ = std::make_unique<core::store::OpenArchives>(
        std::initializer_list<core::store::ArchiveUse>{
            {core::store::Archive::Agenda, kOpenPosition, kClosePosition}});
    const QDate today = core::runtime::Now().date();
    // The day change runs for today also when the calendar shows it already.
    const bool shown = CSCalendar1->selectedDate() == today;
    CSCalendar1->setSelectedDate(today);
    if (shown) CSCalendar1DateChange();
    SetScroll(DayNumber(today));
}

// The window moves the scroll bar without moving the calendar again (a day past the scroll
// bar's range leaves the calendar on that day).
void AGENDA::SetScroll(int day) {
    const QSignalBlocker quiet(HPScroll);
    HPScroll->setValue(day);
}

void AGENDA::CSCalendar1DateChange() {
    // The day is changed before the load: setNotes raises textChanged, and registragg would
    // otherwise store the new day's note under the old one. The day being left needs no save here,
    // since its edits were passed to the store as they were made.
    currentDay_ = DayNumber(CSCalendar1->selectedDate());
    LoadDay();
}

void AGENDA::LoadDay() {
    const AgendaNote note = LoadAgendaNote(currentDay_);
    // Without "gg" (its open told) no note is read, and none can be stored over.
    unread_ =
        agenda_ && agenda_->opened() && note.status != isam::kOk && note.status != isam::kNotFound;
    // A day without a note stays editable, so that one can be written; a failed read locks the
    // editor.
    RichTextBox1->setReadOnly(unread_);
    if (note.status == isam::kOk) {
        RichTextBox1->setNotes(note.richText);  // the change stores the note back as it was
    } else {
        // A day without a note, or one that cannot be read: an empty editor, and nothing
        // stored for it, so that a read failure never deletes a note.
        loadingEmpty_ = true;
        RichTextBox1->clear();
        loadingEmpty_ = false;
    }
    // The report comes last, with unread_ already set: should a message take the focus, the store
    // on focus-out returns at once.
    if (unread_) core::CheckStatus(note.status, core::kOpRead, core::kArchiveAgenda, kLoadPosition);
}

void AGENDA::HPScrollChange(int value) { CSCalendar1->setSelectedDate(DateOfDayNumber(value)); }

void AGENDA::XPButton207Click() {
    const QDate today = core::runtime::Now().date();
    CSCalendar1->setSelectedDate(today);
    currentDay_ = DayNumber(today);
    // Loading explicitly covers a calendar already on today, which raises no signal; when the date
    // did change, the note is read a second time.
    LoadDay();
    SetScroll(currentDay_);
}

void AGENDA::registragg() {
    if (loadingEmpty_ || unread_) return;
    // Emptiness is judged on the plain text, because toHtml returns markup even for an empty
    // document; the rich text is then passed as an empty string.
    const QString plain = RichTextBox1->toPlainText();
    saveFailures_.After(SaveAgendaNote(currentDay_, plain, plain.isEmpty() ? QString()
                                                                          : RichTextBox1->toHtml()));
}

void AGENDA::ShowDay(int day) {
    CSCalendar1->setSelectedDate(DateOfDayNumber(day));
    // selectionChanged has run CSCalendar1DateChange by the time setSelectedDate returns, so after
    // a change of date a currentDay_ that still differs shows that the calendar did not reach this
    // day. It is then loaded without the calendar's help.
    if (currentDay_ != day) {  // a day outside the calendar's range
        currentDay_ = day;
        LoadDay();
    }
}

void AGENDA::Search(SearchDirection direction) {
    const QString text = text1->text();
    if (text.isEmpty()) return;
    const AgendaHit hit = SearchAgenda(DayNumber(CSCalendar1->selectedDate()), text, direction);
    if (hit.kind == AgendaHit::Failed) {
        core::CheckStatus(hit.status, core::kOpRead, core::kArchiveAgenda, kSearchPosition);
        return;
    }
    if (hit.kind == AgendaHit::End) {
        core::runtime::Beep();
        core::ShowMessage(QStringLiteral("Fine ricerca"), core::kStyleInformation,
                          QStringLiteral("Agenda"));
        return;
    }
    // The day is loaded before the cursor is made, since hit.position counts within that day's
    // text.
    ShowDay(hit.day);
    if (direction == SearchDirection::Forward) SetScroll(hit.day);
    QTextCursor cursor(RichTextBox1->document());
    // The first call sets both ends of the selection, the second moves one: position 12 with a
    // five-letter text selects 12 to 17.
    cursor.setPosition(hit.position);
    cursor.setPosition(hit.position + int(text.size()), QTextCursor::KeepAnchor);
    RichTextBox1->setTextCursor(cursor);
    if (direction == SearchDirection::Backward)
        SetScroll(DayNumber(CSCalendar1->selectedDate()));
}

void AGENDA::XPButton206Click() {
    // A day whose note could not be read is read again: no empty page for a note not read.
    if (unread_) LoadDay();
    if (unread_) return;
    const core::ReportWatch watch;
    platform::PrintControl& control = core::BeginPrint(false);
    control.SetFontBold(true);
    control.AddText(QString());
    control.AddText(QStringLiteral("Data: ") +
                    CSCalendar1->selectedDate().toString(QStringLiteral("dd/MM/yyyy")));
    control.AddText(QString());
    control.SetFontBold(false);
    // An empty document would still yield markup, so it is tested first and the page keeps just
    // the date.
    if (!RichTextBox1->document()->isEmpty()) control.AddRichText(RichTextBox1->toHtml());
    core::EndPrint(watch);
}

// The day's text is saved whenever the box loses the focus, also to another window or a
// message: an autosave keeps what was typed whatever takes the focus, which the focus rule's
// leave (a move within this window only) would not see.
bool AGENDA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichTextBox1) {
        if (event->type() == QEvent::FocusIn) {
            currentDay_ = DayNumber(CSCalendar1->selectedDate());
        } else if (event->type() == QEvent::FocusOut) {
            registragg();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AGENDA::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        // The order matters: the last text is stored while the archive is open, then the archive
        // is released, then closed_ keeps a second close event and the destructor from storing
        // again.
        registragg();
        agenda_.reset();
        closed_ = true;
    }
    QWidget::closeEvent(event);
}

}  // namespace organiser
