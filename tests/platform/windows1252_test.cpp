/*
 * Checks the conversion between QString and Windows-1252 bytes, and an upper-casing that stays
 * within that code page. The rule behind the cases is one byte for one character, with a question
 * mark for what has no place there.
 */
#include <gtest/gtest.h>

#include "platform/windows1252.h"

namespace {

TEST(Windows1252, EncodesOneByteACharacterAndMarksWhatItCannotHold) {
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Città & C."), QByteArray("Citt\xE0 & C.")},
        {QStringLiteral("€ 5"), QByteArray("\x80 5")},
        {QStringLiteral("“Š”ŸŽ"), QByteArray("\x93\x8A\x94\x9F\x8E")},
        {QStringLiteral("ÿßµ"), QByteArray("\xFF\xDF\xB5")},
        {QStringLiteral("Ω→ł"), QByteArray("???")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80z"), QByteArray("a?z")},  // a surrogate pair: one "?"
        {QString(QChar(0x81)) + QChar(0x9D), QByteArray("\x81\x9D")},
        {QString(), QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToWindows1252(c.text), c.bytes) << c.text.toStdString();
        // The size counts characters, not UTF-16 units: "a", an emoji and "z" are four units but
        // give 3.
        EXPECT_EQ(platform::InWindows1252(c.text).size(), c.bytes.size());
    }
}

TEST(Windows1252, DecodingEveryByteAndEncodingItAgainGivesTheSameByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    const QString text = platform::FromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    // Byte 0x80 is the euro sign here, where Latin-1 would give the control character U+0080.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(platform::ToWindows1252(text), all);
}

// Full Unicode upper-casing would turn "ß" into "SS", lengthening the text, and "µ" into a Greek
// capital outside the code page, so both stay as they are.
TEST(Windows1252, UpperCaseKeepsOneCharacterForOne) {
    const struct {
        QString text, upper;
    } cases[] = {
        {QStringLiteral("rossi & figli srl"), QStringLiteral("ROSSI & FIGLI SRL")},
        {QStringLiteral("àèéìòùçñ"), QStringLiteral("ÀÈÉÌÒÙÇÑ")},
        {QStringLiteral("ÿšœž"), QStringLiteral("ŸŠŒŽ")},
        {QStringLiteral("straße µm ÷ 1€"), QStringLiteral("STRAßE µM ÷ 1€")},
        {QStringLiteral("ğ"), QStringLiteral("ğ")},  // outside the code page: left alone
    };
    for (const auto& c : cases) EXPECT_EQ(platform::UpperCaseSingleByte(c.text), c.upper);
}

}  // namespace
