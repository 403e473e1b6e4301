// The edit commands of the pop-up menus on a focused field.
#include "main_window/popup_menus.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace main_window {
namespace {

// One row of the table: a field and a clipboard before the command, and both after it. A selection
// of length 0 means that nothing is selected.
struct EditCase {
    const char* name;
    const char* key;
    const char* text;
    int selectionStart;
    int selectionLength;
    const char* clipboardBefore;
    const char* expectedText;
    const char* expectedClipboard;
};

class EditCommands : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditCommands, OnALineEdit) {
    const EditCase& c = GetParam();
    QLineEdit field;
    field.setText(QString::fromUtf8(c.text));
    // The selection has to follow setText, which clears any selection.
    field.setSelection(c.selectionStart, c.selectionLength);
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboardBefore));
    // PopupItemChosen gets only a key and finds its field through the focus. Qt reports a focus
    // widget only in the active window, so the field is shown and activated first.
    field.show();
    field.activateWindow();
    field.setFocus();
    QApplication::setActiveWindow(&field);
    ASSERT_EQ(QApplication::focusWidget(), &field);

    PopupItemChosen(QString::fromLatin1(c.key));

    EXPECT_EQ(field.text(), QString::fromUtf8(c.expectedText));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.expectedClipboard));
}

// In "Cut", 2 characters from position 8 of "Fattura 12" are "12", and the space before them
// stays. In "PasteReplacesSelection" the first 5 of "1.000,00" give way to "2.5", which leaves
// "2.5,00". The names become parts of test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, EditCommands,
    ::testing::Values(
        EditCase{"Cut", "popa", "Fattura 12", 8, 2, "x", "Fattura ", "12"},
        EditCase{"CutNothingSelectedKeepsClipboard", "popa", "Fattura", 0, 0, "kept", "Fattura",
                 "kept"},
        EditCase{"Copy", "popb", "Rossi Srl", 0, 5, "", "Rossi Srl", "Rossi"},
        EditCase{"CopyNothingSelectedKeepsClipboard", "pop7b", "Rossi", 2, 0, "kept", "Rossi",
                 "kept"},
        EditCase{"PasteReplacesSelection", "popc", "1.000,00", 0, 5, "2.5", "2.5,00", "2.5"},
        EditCase{"PasteEmptyClipboardKeepsSelection", "popc", "abc", 0, 3, "", "abc", ""},
        EditCase{"UnknownKeyDoesNothing", "popz", "abc", 0, 3, "c", "abc", "c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditCommand, SelectAllOnEmptyAndFilledFields) {
    QLineEdit empty;
    SelectAllText(&empty);
    EXPECT_FALSE(empty.hasSelectedText());
    QTextEdit page;
    page.setPlainText("riga uno\nriga due");
    SelectAllText(&page);
    EXPECT_EQ(page.textCursor().selectionStart(), 0);
    // Both sides are 17 here: two lines of 8 characters, with the break between them counted as
    // one.
    EXPECT_EQ(page.textCursor().selectionEnd(), page.toPlainText().size());
}

TEST(EditCommand, APasswordFieldNeverGivesItsTextToTheClipboard) {
    QLineEdit password;
    password.setEchoMode(QLineEdit::Password);
    password.setText("segreto");
    // With everything selected, an ordinary field would give its text to both commands.
    password.selectAll();
    QApplication::clipboard()->setText("prima");
    CopyText(&password);
    CutText(&password);
    EXPECT_EQ(QApplication::clipboard()->text(), "prima");
    // The cut must not delete the text either, since it would then be lost without reaching the
    // clipboard.
    EXPECT_EQ(password.text(), "segreto");
}

TEST(EditCommand, PasteIntoARichPageInsertsPlainTextAtTheCaret) {
    QTextEdit page;
    page.setHtml("<b>uno</b> tre");
    QTextCursor cursor = page.textCursor();
    // Positions count characters and not tags: 4 is just after "uno " and before "tre".
    cursor.setPosition(4);
    // textCursor() returns a copy, so the caret moves only when the copy is set back.
    page.setTextCursor(cursor);
    QApplication::clipboard()->setText("due ");
    PasteText(&page);
    EXPECT_EQ(page.toPlainText(), "uno due tre");
}

}  // namespace
}  // namespace main_window
