// The single-line fields: control characters that come in by the keyboard's input method, by
// a paste or by the program stand as blanks, and the field's listeners only ever see the
// blanked text; a masked field keeps to its mask, and is a plain field again without one.
#include "platform/text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "platform/masked_edit.h"
#include "platform/refusal_sound.h"
#include "platform/text_rule.h"
#include "support/paste_ways.h"
#include "support/qt_printers.h"

namespace {

TEST(BlankControlCharactersTest, EveryControlCharacterBecomesABlankTheRestStays) {
    EXPECT_EQ(platform::BlankControlCharacters(QString("Mario\tRossi\r\nS.p.A.") + QChar(0x7F) +
                                               QChar(0x85) + QChar(0)),
              "Mario Rossi  S.p.A.   ");
    EXPECT_EQ(platform::BlankControlCharacters("Società Çà €"), "Società Çà €");
    // The line and paragraph separators.
    EXPECT_EQ(platform::BlankControlCharacters(QString("a") + QChar(0x2028) + "b" + QChar(0x2029)),
              "a b ");
    // The direction overrides and isolates, not the marks that only hint a direction.
    QString directions;
    for (char16_t c : {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
        directions += QChar(c);
    EXPECT_EQ(platform::BlankControlCharacters("a" + directions + "b"), "a         b");
    const QString marks = QString(QChar(0x200E)) + QChar(0x200F);
    EXPECT_EQ(platform::BlankControlCharacters(marks), marks);
}

TEST(ReadableNameTest, ANameQuotedInAMessageIsBlankedAndCutKeepingItsEnd) {
    // Short: whole, blanked.
    EXPECT_EQ(platform::ReadableName(QString("/dati/a") + QChar(0x202E) + "b\n.ISF"), "/dati/a b .ISF");
    // Long: its start and its end (the file's name), within the length, no pair split.
    const QString folder = "/dati/" + QString(200, QChar('x')) + "/";
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    QString odd;
    for (int i = 0; i < 60; ++i) odd += emoji;
    struct Case {
        QString name;
        QString end;
    };
    for (const Case& c : {Case{folder + "dataz.ISD-journal", "dataz.ISD-journal"},
                          Case{folder + "a\tb.ISD-mj", "a b.ISD-mj"}, Case{odd + odd, emoji}}) {
        const QString shown = platform::ReadableName(c.name);
        EXPECT_LE(shown.size(), platform::kReadableNameLength);
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        EXPECT_TRUE(shown.isValidUtf16()) << shown.toStdString();
    }
}

// A plain field, a masked field without its mask, a masked field whose mask was taken away.
class TextFieldTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        switch (GetParam()) {
            case 0:
                field = new platform::TextField(&window);
                break;
            case 1:
                field = new platform::MaskedEdit(&window);
                break;
            default: {
                auto* masked = new platform::MaskedEdit(&window);
                masked->setMask(QStringLiteral("99/99/9999;_"));
                masked->setMask(QString());
                field = masked;
            }
        }
        field->setMaxLength(30);
        platform::SetRefusalSound([this] { ++refusals; });
        QObject::connect(field, &QLineEdit::textEdited, [this](const QString& text) { heard << text; });
        window.show();
        field->setFocus();
    }

    void TearDown() override { platform::SetRefusalSound({}); }

    QWidget window;
    QLineEdit* field = nullptr;
    QStringList heard;
    int refusals = 0;
};

TEST_P(TextFieldTest, TypedAndPastedControlCharactersStandAsBlanks) {
    QTest::keyClicks(field, "Ditta");
    QInputMethodEvent typed;  // what an input method commits, a tab and a line feed among it
    typed.setCommitString(" A\tB\n");
    QApplication::sendEvent(field, &typed);
    EXPECT_EQ(field->text(), "Ditta A B ");

    field->clear();
    QApplication::clipboard()->setText("Mario\tRossi\nS.p.A.\r\n");
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "Mario Rossi S.p.A.  ");
    EXPECT_EQ(field->cursorPosition(), 20);
    field->selectAll();
    field->paste();  // as the edit menu's "Incolla" does
    EXPECT_EQ(field->text(), "Mario Rossi S.p.A.  ");

    for (const QString& text : heard) {
        EXPECT_EQ(platform::BlankControlCharacters(text), text) << text.toStdString();
    }
    field->setText("Uno\nDue");  // the program's own text too
    EXPECT_EQ(field->text(), "Uno Due");
}

TEST_P(TextFieldTest, ATextLongerThanTheFieldIsRefusedWholeWithTheRefusalSound) {
    const QString name = "Rossi Mario & Figli S.n.c. di Rossi Mario";  // 41 characters
    QApplication::clipboard()->setText(name);
    field->paste();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(refusals, 1);
    // A control character among it changes nothing.
    QApplication::clipboard()->setText("Rossi\tMario & Figli S.n.c. di Rossi");
    field->paste();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(refusals, 2);
    refusals = 1;
    // Over a selection, or after what the field holds: refused whole, nothing taken out.
    QTest::keyClicks(field, "Ditta");
    field->setSelection(1, 2);
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "Ditta");
    EXPECT_EQ(refusals, 2);
    field->setText(name.left(30));
    QTest::keyClick(field, Qt::Key_X);  // a key in a full field
    EXPECT_EQ(field->text(), name.left(30));
    EXPECT_EQ(refusals, 3);

    // What fits goes in without a sound, the overrides blanked.
    field->clear();
    refusals = 0;
    QApplication::clipboard()->setText(QString("Rossi ") + QChar(0x202E) + "oiraM");
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "Rossi  oiraM");
    EXPECT_EQ(refusals, 0);
}

INSTANTIATE_TEST_SUITE_P(SingleLineFields, TextFieldTest, ::testing::Values(0, 1, 2));

TEST(MaskedFieldTest, AMaskedFieldTakesOnlyWhatItsMaskAllows) {
    platform::MaskedEdit date;
    date.setMask(QStringLiteral("99/99/9999;_"));
    date.show();
    date.setFocus();
    QApplication::clipboard()->setText("12\t03\n2026");
    date.setCursorPosition(0);
    date.paste();
    EXPECT_FALSE(date.text().contains('\t'));
    EXPECT_FALSE(date.text().contains('\n'));
    date.setText("12/03/2026");
    EXPECT_EQ(date.text(), "12/03/2026");
}

using testsupport::PasteWay;

// The edit menu's "Incolla" goes through the field's Paste.
void PasteBy(platform::TextField& field, const QString& text, PasteWay way) {
    testsupport::PasteBy(&field, text, way, [](QLineEdit* edit) {
        static_cast<platform::TextField*>(edit)->Paste(QApplication::clipboard()->text());
    });
}

struct PasteCase {
    const char* holds;
    int caret;  // -1: over the whole text selected
    const char* pasted;
    const char* becomes;  // nullptr: refused, the field keeps what it held
};

// Pastes each case by each way (a drop only at a caret: it replaces no selection) and checks
// what the field holds and the sounds heard.
void ExpectPastes(platform::TextField& field, const std::vector<PasteCase>& cases,
                  std::initializer_list<PasteWay> ways) {
    int refusals = 0;
    platform::SetRefusalSound([&] { ++refusals; });
    for (const PasteCase& c : cases) {
        for (const PasteWay way : ways) {
            if (way == PasteWay::Drop && c.caret < 0) continue;
            SCOPED_TRACE(testing::Message()
                         << '"' << c.pasted << "\" into \"" << c.holds << "\" at " << c.caret
                         << " by " << testsupport::PasteWayName(way));
            field.setText(QString::fromLatin1(c.holds));
            if (c.caret < 0)
                field.selectAll();
            else
                field.setCursorPosition(c.caret);
            refusals = 0;
            PasteBy(field, QString::fromLatin1(c.pasted), way);
            EXPECT_EQ(field.displayText(), QString::fromLatin1(c.becomes ? c.becomes : c.holds));
            EXPECT_EQ(refusals, c.becomes ? 0 : 1);
        }
    }
    platform::SetRefusalSound({});
}

// A field with a rule judges a paste as it judges keys: the whole text the paste leaves where
// the selection or the caret stands, taken as the rule writes it, or refused with the sound.
TEST(RuleFieldTest, APasteIsJudgedWholeByTheRuleOfTheKeys) {
    QWidget window;
    auto* digits = new platform::TextField(&window);
    platform::TakeDigitsOnly(digits);
    // A figure written without its thousands points: "1.234" is 1234.
    auto* figure = new platform::TextField(&window);
    figure->SetRule([](const QString& text) -> std::optional<QString> {
        const QString plain = QString(text).remove(QLatin1Char('.'));
        return platform::DigitsOnly(plain);
    });
    window.show();
    const std::initializer_list<PasteWay> all = {PasteWay::CtrlV, PasteWay::ShiftInsert,
                                                 PasteWay::EditMenu, PasteWay::OwnMenu,
                                                 PasteWay::Drop};
    digits->setFocus();
    ExpectPastes(*digits,
                 {{"1234", -1, "5678", "5678"},
                  {"1234", -1, "56a8", nullptr},
                  {"1234", -1, "5 6", nullptr},
                  {"1234", 2, "56", "125634"},
                  {"1234", 0, "-5", nullptr},
                  {"1234", 4, "5\t", nullptr}},
                 all);
    // A paste the field's length would cut is refused whole.
    auto* postCode = new platform::TextField(&window);
    platform::TakeDigitsOnly(postCode);
    postCode->setMaxLength(5);
    postCode->setFocus();
    ExpectPastes(*postCode,
                 {{"", -1, "123456", nullptr},
                  {"12", 2, "3456", nullptr},
                  {"12", 2, "345", "12345"},
                  {"12345", -1, "6", "6"}},
                 all);
    figure->setFocus();
    ExpectPastes(
        *figure,
        {{"", -1, "1.234.567", "1234567"}, {"12", 1, "1.000", "110002"}, {"12", 2, "1,5", nullptr}},
        all);

    // A key at the field's length is refused once, and leaves nothing to refuse the next edit.
    int refusals = 0;
    platform::SetRefusalSound([&] { ++refusals; });
    postCode->setText("12345");
    postCode->setCursorPosition(5);
    QTest::keyClicks(postCode, "6");
    EXPECT_EQ(postCode->text(), "12345");
    EXPECT_EQ(refusals, 1);
    QTest::keyClick(postCode, Qt::Key_Backspace);
    QTest::keyClicks(postCode, "6");
    EXPECT_EQ(postCode->text(), "12346");
    EXPECT_EQ(refusals, 1);

    // A key is taken only as typed: the point the rule would write away is refused.
    refusals = 0;
    figure->setText("12");
    QTest::keyClicks(figure, ".3");
    EXPECT_EQ(figure->text(), "123");
    EXPECT_EQ(refusals, 1);
    // The caret stays after what was pasted, the points written away before it.
    figure->setText("12");
    figure->setCursorPosition(1);
    PasteBy(*figure, "1.000", PasteWay::CtrlV);
    EXPECT_EQ(figure->cursorPosition(), 5);
    platform::SetRefusalSound({});
}

// Delete takes out the character after the caret and Backspace the one before, in a field with
// a rule as in any other; a text the program puts in stands, and what is typed or pasted after
// it is judged.
TEST(RuleFieldTest, DeleteAndBackspaceTakeOutACharacterAndTheProgramsTextStands) {
    QWidget window;
    auto* field = new platform::TextField(&window);
    platform::TakeDigitsOnly(field);
    window.show();
    field->setFocus();
    const char* deleted[] = {"234", "134", "124", "123", "1234"};
    for (int caret = 0; caret <= 4; ++caret) {
        SCOPED_TRACE(caret);
        field->setText("1234");
        field->setCursorPosition(caret);
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(field->text(), deleted[caret]);
        field->setText("1234");
        field->setCursorPosition(caret + 1);
        if (caret < 4) {
            QTest::keyClick(field, Qt::Key_Backspace);
            EXPECT_EQ(field->text(), deleted[caret]);
        }
    }

    int refusals = 0;
    platform::SetRefusalSound([&] { ++refusals; });
    field->setText("12a");
    EXPECT_EQ(field->text(), "12a");
    PasteBy(*field, "x", PasteWay::CtrlV);
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(field->text(), "12a");
    EXPECT_EQ(refusals, 2);
    // What is taken out is judged by the text it leaves: the rule takes "12", not "2a".
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "12a");
    EXPECT_EQ(refusals, 3);
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(refusals, 3);
    platform::SetRefusalSound({});
}

// Every way characters are taken out of a field with a rule is judged by the text it leaves:
// a deletion that leaves a text the rule does not take is refused with the refusal sound, the
// field keeping what it held.
TEST(RuleFieldTest, ADeletionIsRefusedWhenTheRuleDoesNotTakeWhatItLeaves) {
    QWidget window;
    auto* field = new platform::TextField(&window);
    // A percentage below 100, with one decimal comma.
    field->SetRule([](const QString& text) -> std::optional<QString> {
        static const QRegularExpression kPercent(QStringLiteral("^[0-9]{0,2}(,[0-9]{0,2})?$"));
        if (!kPercent.match(text).hasMatch()) return std::nullopt;
        return text;
    });
    window.show();
    field->setFocus();
    enum class Way { Delete, Backspace, Cut, TypedOver };
    struct Case {
        const char* holds;
        int from, to;  // the caret (Delete, Backspace) or the selection
        Way way;
        const char* leaves;  // nullptr: refused, the field keeps what it held
    } cases[] = {
        {"99,5", 2, 2, Way::Delete, nullptr},     // "995"
        {"99,5", 3, 3, Way::Backspace, nullptr},  // "995"
        {"99,5", 2, 3, Way::Cut, nullptr},        // "995"
        {"99,5", 2, 3, Way::TypedOver, nullptr},  // "9955"
        {"99,5", 3, 3, Way::Delete, "99,"},
        {"99,5", 1, 1, Way::Backspace, "9,5"},
        {"99,5", 0, 4, Way::Cut, ""},
        {"99,5", 0, 3, Way::TypedOver, "55"},
    };
    int refusals = 0;
    platform::SetRefusalSound([&] { ++refusals; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holds << " " << c.from << "-" << c.to << " way "
                                        << static_cast<int>(c.way));
        field->setText(QString::fromLatin1(c.holds));
        field->setSelection(c.from, c.to - c.from);
        if (c.from == c.to) field->setCursorPosition(c.from);
        refusals = 0;
        switch (c.way) {
            case Way::Delete:
                QTest::keyClick(field, Qt::Key_Delete);
                break;
            case Way::Backspace:
                QTest::keyClick(field, Qt::Key_Backspace);
                break;
            case Way::Cut:
                field->cut();
                break;
            case Way::TypedOver:
                QTest::keyClick(field, Qt::Key_5);
                break;
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.leaves ? c.leaves : c.holds));
        EXPECT_EQ(refusals, c.leaves ? 0 : 1);
    }
    platform::SetRefusalSound({});
}

// A masked field takes a paste whole when the mask has a place for each of its characters,
// from the caret or the selection's start: digits and the separators where they stand, or a
// separator further on; a text with a character it has no place for, or longer than the places
// left, is refused with the sound. Delete and Backspace blank a position.
TEST(MaskedFieldTest, APasteIsTakenWholeWhenTheMaskHasAPlaceForEachCharacter) {
    platform::MaskedEdit date;
    date.setMask(QStringLiteral("99/99/9999;_"));
    date.show();
    date.setFocus();
    ExpectPastes(date,
                 {{"01/01/2025", -1, "12/03/2026", "12/03/2026"},
                  {"01/01/2025", -1, "12032026", "12/03/2026"},
                  {"01/01/2025", -1, "1/3/2026", "1_/3_/2026"},
                  {"01/01/2025", -1, "12.03.2026", nullptr},
                  {"01/01/2025", -1, "abc", nullptr},
                  {"01/01/2025", -1, "__/03/2026", nullptr},
                  {"01/01/2025", -1, "12/03/20261", nullptr},
                  {"01/01/2025", 3, "04", "01/04/2025"},
                  {"01/01/2025", 6, "2030", "01/01/2030"},
                  {"01/01/2025", 6, "20301", nullptr},
                  {"01/01/2025", 8, "1a", nullptr}},
                 {PasteWay::CtrlV, PasteWay::ShiftInsert, PasteWay::EditMenu, PasteWay::Drop});
    EXPECT_TRUE(platform::MaskTakesWhole(QStringLiteral("99/99/9999;_"), 0, "31122026"));
    EXPECT_FALSE(platform::MaskTakesWhole(QStringLiteral("99/99/9999;_"), 9, "12"));

    date.setText("12/03/2026");
    date.setCursorPosition(0);
    QTest::keyClick(&date, Qt::Key_Delete);
    EXPECT_EQ(date.text(), "_2/03/2026");
    date.setText("12/03/2026");
    date.setCursorPosition(1);
    QTest::keyClick(&date, Qt::Key_Backspace);
    EXPECT_EQ(date.text(), "_2/03/2026");
}

}  // namespace
