// The single-line fields: control characters that come in by the keyboard's input method, by
// a paste or by the program stand as blanks, and the field's listeners only ever see the
// blanked text; a masked field keeps to its mask, and is a plain field again without one.
#include "platform/text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include "platform/masked_edit.h"
#include "platform/refusal_sound.h"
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

TEST_P(TextFieldTest, ATextLongerThanTheFieldIsKeptToItsLengthWithTheRefusalSound) {
    const QString name = "Rossi Mario & Figli S.n.c. di Rossi Mario";  // 41 characters
    QApplication::clipboard()->setText(name);
    field->paste();
    EXPECT_EQ(field->text(), name.left(30));
    EXPECT_EQ(refusals, 1);
    QTest::keyClick(field, Qt::Key_X);  // a key in a full field
    EXPECT_EQ(field->text(), name.left(30));
    EXPECT_EQ(refusals, 2);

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

}  // namespace
