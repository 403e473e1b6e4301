// The description type-ahead of the lookup fields.
#include <QLineEdit>

#include "accounts/windows/type_ahead.h"
#include "accounts_fixture.h"

namespace {

// Types into a line edit that carries the description type-ahead and checks the text and selection
// left behind. SetUp stores five chart entries and switches auto-complete on; the tests that need
// it off switch it back before typing. Field builds the line edit for one match set, and Type and
// Press then send it characters and keys. A completion stays selected behind the typed part, so
// the selection tells the two apart.
class TypeAheadTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        AddEntry("00051", "Affitti", "m", "00051", "c");
        // This number comes before that of Banca Rossi, but the description sorts after it. With
        // any type allowed, "Ban" must give Banca Rossi, where a walk by number would stop here.
        AddEntry("00052", "Banca Verdi", "cc", "00051", "c");
        AddEntry("00053", "Banca Rossi", "c", "00001");
        AddEntry("00054", "Bancomat Spa", "f", "00002");
        AddEntry("00055", "Zeta Forniture", "f", "00002");
        SetAutoComplete(true);
    }

    // A field with the type-ahead of the given match set.
    QLineEdit* Field(accounts::MatchSet wanted) {
        // A new call destroys the line edit of the call before, so a pointer returned earlier must
        // not be used again. The fixture keeps ownership.
        field_ = std::make_unique<QLineEdit>();
        field_->setMaxLength(30);
        // The lambda copies the match set, because the parameter is gone once Field returns and
        // typing starts after that.
        accounts::InstallDescriptionTypeAhead(field_.get(),
                                              {.matchSet = [wanted] { return wanted; }});
        return field_.get();
    }

    std::unique_ptr<QLineEdit> field_;
};

// Where a completion is shown, typed part and tail add up to the text: "Ban" and "ca Verdi" are 3
// + 8 of the 11 characters of "Banca Verdi".
struct Case {
    const char* name;
    accounts::MatchSet wanted;
    const char* typed;
    const char* text;      // the field's text afterwards
    const char* selected;  // the selected tail
};

TEST_F(TypeAheadTest, CompletesWithTheFirstDescriptionOfTheMatchSet) {
    const Case cases[] = {
        {"two characters are not looked up", accounts::MatchSet::Of({"c"}), "Ba", "Ba", ""},
        {"masters and accounts", accounts::MatchSet::Of({"m", "cc"}), "Ban", "Banca Verdi",
         "ca Verdi"},
        {"every entry: the first in order", accounts::MatchSet::Any(), "Ban", "Banca Rossi",
         "ca Rossi"},
        {"customers, typed in capitals", accounts::MatchSet::Of({"c"}), "BAN", "Banca Rossi",
         "ca Rossi"},
        {"suppliers skip the others", accounts::MatchSet::Of({"f"}), "ban", "Bancomat Spa",
         "comat Spa"},
        {"suppliers, later in the chart", accounts::MatchSet::Of({"f"}), "zet", "Zeta Forniture",
         "a Forniture"},
        {"exact description of the set", accounts::MatchSet::Of({"m"}), "Affitti", "Affitti", ""},
        {"exact description of another type walks on", accounts::MatchSet::Of({"f"}), "Banca Rossi",
         "Banca Rossi", ""},
        {"no description begins so", accounts::MatchSet::Any(), "Qua", "Qua", ""},
        {"accounts only: no account after", accounts::MatchSet::Of({"cc"}), "Zet", "Zet", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* field = Field(c.wanted);
        Type(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(field->selectedText(), QString::fromUtf8(c.selected));
    }
}

TEST_F(TypeAheadTest, OffLeavesAnOrdinaryField) {
    // With auto-complete on, the same "Ban" becomes "Banca Rossi", so the switch alone makes the
    // difference here.
    SetAutoComplete(false);
    QLineEdit* field = Field(accounts::MatchSet::Any());
    Type(field, "Ban");
    EXPECT_EQ(field->text(), "Ban");
    EXPECT_FALSE(field->hasSelectedText());
}

// A character typed over the completed tail goes on from the typed part: the letter the
// completion shows next keeps it, another completes afresh or shows what was typed;
// Backspace drops the tail.
TEST_F(TypeAheadTest, TheNextCharacterGoesOnFromTheTypedPartAndKeepsAMatchingCompletion) {
    QLineEdit* field = Field(accounts::MatchSet::Of({"c", "f"}));
    Type(field, "ban");
    ASSERT_EQ(field->text(), "Banca Rossi");
    // The typed part grows to "Banc", so the tail shrinks from "ca Rossi" to "a Rossi" under an
    // unchanged text.
    Type(field, "c");
    EXPECT_EQ(field->text(), "Banca Rossi");
    EXPECT_EQ(field->selectedText(), "a Rossi");
    // "Banco" rules out Banca Rossi, and the next match is the supplier.
    Type(field, "o");
    EXPECT_EQ(field->text(), "Bancomat Spa");
    EXPECT_EQ(field->selectedText(), "mat Spa");
    Press(field, Qt::Key_Backspace, "\b");
    // The capital B comes from the stored description, although "ban" was typed.
    EXPECT_EQ(field->text(), "Banco");
    EXPECT_FALSE(field->hasSelectedText());
    Type(field, "m");
    EXPECT_EQ(field->text(), "Bancomat Spa");
    Type(field, "x");
    EXPECT_EQ(field->text(), "Bancomx");
    EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(TypeAheadTest, BackspaceRemovesOneCharacterWithoutSearching) {
    QLineEdit* field = Field(accounts::MatchSet::Any());
    // No description begins with "Bancx", but "Banc" begins three of them: a search after
    // Backspace would show up as a completion.
    Type(field, "Bancx");
    ASSERT_EQ(field->text(), "Bancx");
    Press(field, Qt::Key_Backspace, "\b");
    EXPECT_EQ(field->text(), "Banc");
    EXPECT_FALSE(field->hasSelectedText());
    field->clear();
    Press(field, Qt::Key_Backspace, "\b");
    EXPECT_EQ(field->text(), "");
}

TEST_F(TypeAheadTest, TypingInsideTheTextNeverCompletes) {
    QLineEdit* field = Field(accounts::MatchSet::Any());
    // Two characters start no lookup. The "a" then makes "Ban", which has matches, but the cursor
    // stands before the "n".
    Type(field, "Bn");
    field->setCursorPosition(1);
    Type(field, "a");
    EXPECT_EQ(field->text(), "Ban");
    EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(TypeAheadTest, ControlKeysReachTheFieldUnchanged) {
    QLineEdit* field = Field(accounts::MatchSet::Any());
    Type(field, "Zq");
    // With everything selected, a control character taken as typed text would replace "Zq".
    field->selectAll();
    Press(field, Qt::Key_Escape, "\x1b");
    Press(field, Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(field->text(), "Zq");
    // This also drops the selection, so an inserted tab would show after the "q".
    field->setCursorPosition(2);
    Press(field, Qt::Key_Tab, "\t");
    EXPECT_EQ(field->text(), "Zq");
}

TEST_F(TypeAheadTest, EscapeAndEnterActionsRunWhateverAutoComplete) {
    SetAutoComplete(false);
    int escapes = 0;
    int enters = 0;
    // Field installs no escape or enter action, so this test sets up its own line edit.
    QLineEdit field;
    accounts::InstallDescriptionTypeAhead(&field,
                                          {.matchSet = [] { return accounts::MatchSet::Any(); },
                                           .escape = [&] { ++escapes; },
                                           .enter = [&] { ++enters; }});
    Press(&field, Qt::Key_Escape, "\x1b");
    Press(&field, Qt::Key_Return, "\r");
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(enters, 1);
}

}  // namespace
