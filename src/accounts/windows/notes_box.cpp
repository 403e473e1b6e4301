/*
 * Holds a party's notes as Qt rich text: setNotes puts stored text in, notes() hands it back as
 * HTML, and the alignment and font commands act on the current selection. Resources that the notes
 * refer to are answered empty. The font command shares its last accepted choice through
 * main_window::CommonDialog1.
 */
#include "accounts/windows/notes_box.h"

#include <QMouseEvent>
#include <QTextCharFormat>

#include "core/windows/window_runtime.h"
#include "main_window/font_dialog.h"

namespace accounts {

NotesBox::NotesBox(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("RichTextBox1"));
    setAcceptRichText(true);
}

// toHtml() gives a whole HTML skeleton even for an empty document, so emptiness is tested first.
QString NotesBox::notes() const {
    return document()->isEmpty() ? QString() : toHtml();
}

void NotesBox::setNotes(const QString& notes) {
    if (Qt::mightBeRichText(notes)) setHtml(notes);
    else setPlainText(notes);
}

// An empty answer (not a null one, which would let the document read local files itself).
QVariant NotesBox::loadResource(int, const QUrl&) { return QByteArray(); }

void NotesBox::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QTextEdit::mousePressEvent(event);
}

void NotesBox::AlignNotesLeft() { setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); }
void NotesBox::CentreNotes() { setAlignment(Qt::AlignHCenter); }
void NotesBox::AlignNotesRight() { setAlignment(Qt::AlignRight | Qt::AlignAbsolute); }

// The dialog starts from a copy of the shared choice, overlaid with the font at the cursor. A font
// sized in pixels has pointSizeF() -1 and so keeps the shared size. Cancel returns before the
// shared choice or the text is touched.
void NotesBox::ChooseNotesFont() {
    const QTextCharFormat current = textCursor().charFormat();
    main_window::FontChoice choice = main_window::CommonDialog1();
    const QFont font = current.font();
    if (!font.family().isEmpty()) choice.name = font.family();
    if (font.pointSizeF() > 0) choice.size = font.pointSizeF();
    choice.bold = font.bold();
    choice.italic = font.italic();
    choice.strikethrough = font.strikeOut();
    choice.underline = font.underline();
    if (current.foreground().style() != Qt::NoBrush) choice.colour = current.foreground().color();

    main_window::FontDialog dialog(choice, this);
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) return;
    const main_window::FontChoice chosen = dialog.choice();
    main_window::CommonDialog1() = chosen;
    mergeCurrentCharFormat(main_window::CharFormatOf(chosen));
}

}  // namespace accounts
