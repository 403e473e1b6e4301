/*
 * Builds the two pop-up menus from a table and carries out the entry chosen. Each action hands its
 * key, with the notes page its menu was opened for, to PopupItemChosen, which sends the edit
 * commands to the focused control and the others to the notes page or a parameters window. The
 * edit commands reach the different kinds of control through the same few helpers, so a new kind
 * has to be added there and in SelectAllText. The clipboard and the font choice from CommonDialog1
 * are state that outlasts a command.
 */
#include "main_window/popup_menus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_runtime.h"
#include "main_window/command_dispatch.h"
#include "main_window/font_dialog.h"
#include "main_window/window_registry.h"
#include "platform/text_field.h"

namespace main_window {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. An entry with an empty key is a separator; BuildPopupMenus looks at the key, not the
// caption. A new key also needs its branch in PopupItemChosen, or choosing it does nothing.
const std::vector<PopupSpec>& PopupMenuTree() {
    static const std::vector<PopupSpec> tree = {
        {"PopMenu1",
         {{"Taglia", "popa"}, {"Copia", "popb"}, {"Incolla", "popc"}, {"", ""},
          {"Seleziona tutto", "popd"}}},
        {"PopMenu7",
         {{"Taglia", "pop7a"}, {"Copia", "pop7b"}, {"Incolla", "pop7c"},
          {"Seleziona tutto", "pop7d"}, {"", ""}, {"Font", "pop7e"}, {"Stampa", "pop7f"},
          {"Parametri", "pop7g"}}},
    };
    return tree;
}

void BuildPopupMenus(QWidget& holder) {
    for (const PopupSpec& spec : PopupMenuTree()) {
        auto* menu = new QMenu(&holder);
        // The menus are looked up by this name, so it must remain the key from the table.
        menu->setObjectName(QString::fromLatin1(spec.key));
        for (const PopupEntry& entry : spec.entries) {
            if (!*entry.key) {
                menu->addSeparator();
                continue;
            }
            const QString key = QString::fromLatin1(entry.key);
            QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(key);
            action->setData(key);
            // The page is read when the entry is chosen, not when the menu is built, because one
            // menu serves several pages. Naming the menu as context ends the connection with it.
            QObject::connect(action, &QAction::triggered, menu, [key, menu] {
                PopupItemChosen(key, std::int16_t(core::PopupNotesPage(*menu)));
            });
        }
    }
}

namespace {

// The line edit inside a control, for the field kinds that have one.
QLineEdit* LineEditOf(QWidget* control) {
    // A null control passes through the casts as null, so the edit commands do nothing when no
    // control has the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
    // Null for a combo box that is not editable, which then counts as having no text.
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
    // The spin box keeps its lineEdit() protected, so the editor is found as its child.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

QString SelectedText(QWidget* control) {
    if (QLineEdit* edit = LineEditOf(control)) {
        // A password field never gives its text away.
        if (edit->echoMode() != QLineEdit::Normal) return QString();
        return edit->selectedText();
    }
    // Going through the fragment gives ordinary line breaks; the cursor's own selectedText() would
    // put paragraph separator characters in their place.
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return text->textCursor().selection().toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->textCursor().selection().toPlainText();
    return QString();
}

// Without a selection the text goes in at the cursor, and an empty text deletes the selection,
// which is how CutText uses it. The read-only tests are needed because these insert calls change a
// read-only control too.
void ReplaceSelection(QWidget* control, const QString& text) {
    if (QLineEdit* edit = LineEditOf(control)) {
        if (!edit->isReadOnly()) edit->insert(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        if (!rich->isReadOnly()) rich->insertPlainText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        if (!plain->isReadOnly()) plain->insertPlainText(text);
    }
}

// The page of the notes windows that opened the notes menu.
QTextEdit* NotesPage(std::int16_t source) {
    // Source 1 is RichTextBox1 of NOTES, 2 is RichTextBox2 of NOTES, and 3 is RichTextBox1 of
    // NOTES2. Any other number, such as the default 0 of PopupItemChosen, gives null, and the
    // callers then stop.
    const char* window = source == 3 ? "NOTES2" : "NOTES";
    const char* page = source == 2 ? "RichTextBox2" : "RichTextBox1";
    if (source < 1 || source > 3) return nullptr;
    QWidget* notes = OpenWindow(QString::fromLatin1(window));
    return notes ? notes->findChild<QTextEdit*>(QString::fromLatin1(page)) : nullptr;
}

// The character formats over the page's selection (the typing format without one).
QList<QTextCharFormat> SelectionFormats(QTextEdit& page) {
    const QTextCursor cursor = page.textCursor();
    if (!cursor.hasSelection()) return {cursor.charFormat()};
    QList<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = page.document()->findBlock(start); block.isValid() &&
                                                               block.position() <= end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments that merely touch the selection are left out: for a selection from 5 to 8,
            // one covering 0 to 5 and one beginning at 8 are both skipped.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            formats.append(fragment.charFormat());
        }
    }
    // A selection holding just a paragraph break meets no fragment. The cursor's format fills in,
    // so the list is never empty and FontCommand can take its first element.
    if (formats.isEmpty()) formats.append(cursor.charFormat());
    return formats;
}

// Compares the value that get reads from each format with that of the first one.
template <class Get>
bool Uniform(const QList<QTextCharFormat>& formats, Get get) {
    for (const QTextCharFormat& format : formats)
        if (!(get(format) == get(formats.first()))) return false;
    return true;
}

// Opens the font dialog with what the whole selection has in common. A property that varies, say
// sizes 10 and 12, leaves the kept choice at its earlier value, so the dialog shows that one.
void FontCommand(std::int16_t notesPage) {
    QTextEdit* page = NotesPage(notesPage);
    if (!page) return;
    FontChoice& kept = CommonDialog1();
    const QList<QTextCharFormat> formats = SelectionFormats(*page);
    const QTextCharFormat& first = formats.first();
    auto family = [&](const QTextCharFormat& f) {
        // A format holds just what was set on it: a missing family, a size of 0 or a missing text
        // colour means the page's own, so the page supplies these values.
        return f.fontFamilies().toStringList().value(0, page->font().family());
    };
    auto size = [&](const QTextCharFormat& f) {
        return f.fontPointSize() > 0 ? f.fontPointSize() : page->font().pointSizeF();
    };
    if (Uniform(formats, family)) kept.name = family(first);
    if (Uniform(formats, size)) kept.size = size(first);
    // Weights are compared as bold or not bold, so two different heavy weights still count as
    // uniform.
    if (Uniform(formats, [](auto& f) { return f.fontWeight() >= QFont::Bold; }))
        kept.bold = first.fontWeight() >= QFont::Bold;
    if (Uniform(formats, [](auto& f) { return f.fontItalic(); })) kept.italic = first.fontItalic();
    if (Uniform(formats, [](auto& f) { return f.fontStrikeOut(); }))
        kept.strikethrough = first.fontStrikeOut();
    if (Uniform(formats, [](auto& f) { return f.fontUnderline(); }))
        kept.underline = first.fontUnderline();
    auto colour = [&](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color()
                                                           : page->palette().text().color();
    };
    if (Uniform(formats, colour)) kept.colour = colour(first);

    FontDialog dialog(kept, page->window());
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) return;  // cancel changes nothing
    kept = dialog.choice();
    // Merging alters only the properties the new format carries and keeps the others; without a
    // selection it sets the format for the text typed next.
    page->mergeCurrentCharFormat(CharFormatOf(kept));
}

// The page straight to the printer, with the margins and orientation of every report and
// the page's own fonts, sizes and colours.
void PrintCommand(std::int16_t notesPage) {
    QTextEdit* page = NotesPage(notesPage);
    if (!page) return;
    // The watch is created before the print starts, and EndPrint receives it together with the
    // control once the page has been added.
    const core::ReportWatch watch;
    platform::PrintControl& control = core::StartPrintDocument(false);
    control.AddRichText(page->toHtml());
    core::EndPrint(watch, control);
}

// An empty mode counts as "1"; a mode other than "1" or "2" opens no window.
void ParametersCommand() {
    const QString mode = core::store::SessionParameters().notesMode;
    if (mode.isEmpty() || mode == QLatin1String("1"))
        ShowWindow(QStringLiteral("PARNOTE1"), ShowMode::Modal);
    else if (mode == QLatin1String("2"))
        ShowWindow(QStringLiteral("PARNOTE2"), ShowMode::Modal);
}

}  // namespace

void CutText(QWidget* control) {
    const QString selected = SelectedText(control);
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
    // The clipboard is filled before the text is removed. In a read-only control the removal is
    // skipped, so the cut acts as a copy.
    ReplaceSelection(control, QString());
}

void CopyText(QWidget* control) {
    const QString selected = SelectedText(control);
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
}

void PasteText(QWidget* control) {
    // Contents without text, such as a picture, read as empty. The field test below looks at the
    // inner line edit, so a combo box with such a field as its editor follows the same rule.
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    // A field of ours takes a paste as its rule or its mask takes it, whole or not at all.
    if (auto* field = qobject_cast<platform::TextField*>(LineEditOf(control)))
        field->Paste(text);
    else
        ReplaceSelection(control, text);
}

void SelectAllText(QWidget* control) {
    if (QLineEdit* edit = LineEditOf(control))
        edit->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

// Both menus share the edit commands, so their keys come in pairs; notesPage matters only for the
// font and print commands.
void PopupItemChosen(const QString& key, std::int16_t notesPage) {
    QWidget* focused = QApplication::focusWidget();
    if (key == QLatin1String("popa") || key == QLatin1String("pop7a")) {
        CutText(focused);
    } else if (key == QLatin1String("popb") || key == QLatin1String("pop7b")) {
        CopyText(focused);
    } else if (key == QLatin1String("popc") || key == QLatin1String("pop7c")) {
        PasteText(focused);
    } else if (key == QLatin1String("popd") || key == QLatin1String("pop7d")) {
        SelectAllText(focused);
    } else if (key == QLatin1String("pop7e")) {
        FontCommand(notesPage);
    } else if (key == QLatin1String("pop7f")) {
        PrintCommand(notesPage);
    } else if (key == QLatin1String("pop7g")) {
        ParametersCommand();
    }
}

}  // namespace main_window
