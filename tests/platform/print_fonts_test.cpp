// The fonts of the print control measured once per document: the kept measures are those of
// the font asked for, whichever fonts were measured before it; a line counted in a font of one
// pitch is exactly as wide as the same line measured.
#include "platform/print_fonts.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace printing {
namespace {

TEST(FontMeasures, EachFontKeepsItsOwnMeasuresWhateverWasMeasuredBefore) {
    const platform::TextFont plain;  // Courier New 10
    std::vector<platform::TextFont> fonts{plain};
    // Each differs from the plain font in one thing only.
    fonts.push_back({.family = "Arial"});
    fonts.push_back({.pointSize = 14});
    fonts.push_back({.bold = true});
    fonts.push_back({.stretch = 70});
    fonts.push_back({.italic = true});
    fonts.push_back({.strikethrough = true});
    fonts.push_back({.underline = true});
    const QString text = QStringLiteral("Totale fatture   1.234,56");

    platform::FontMeasures measures;
    for (int round = 0; round < 2; ++round) {  // measured, then kept
        for (const platform::TextFont& font : fonts) {
            SCOPED_TRACE(font.family.toStdString() + " " + std::to_string(font.pointSize) +
                         (font.bold ? " bold" : "") + " " + std::to_string(font.stretch));
            EXPECT_EQ(measures.Width(font, text), platform::TextWidth(font, text));
            EXPECT_EQ(measures.Line(font).height, platform::MeasureLine(font).height);
            EXPECT_EQ(measures.Line(font).ascent, platform::MeasureLine(font).ascent);
        }
    }
    measures.Clear();
    EXPECT_EQ(measures.Width(fonts[2], text), platform::TextWidth(fonts[2], text));
}

// Every width the measures answer, counted or shaped, is the one the font measures, over
// fonts of one pitch and proportional ones, condensed as the width fit condenses them, and
// texts of plain characters and of others (tabs, accents that combine, the euro, signs the
// font may lack).
TEST(FontMeasures, WidthsCountedOrShapedAreTheMeasuredOnes) {
    std::vector<platform::TextFont> fonts;
    for (const char* family : {"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Arial"}) {
        for (const int stretch : {100, 93, 81, 70}) {
            fonts.push_back({.family = family, .stretch = stretch});
            fonts.push_back({.family = family, .pointSize = 8, .bold = true, .stretch = stretch});
            fonts.push_back({.family = family, .pointSize = 12, .stretch = stretch, .italic = true});
        }
    }
    const QStringList texts{
        QString(),
        QStringLiteral(" "),
        QStringLiteral("Totale importo:          1.234.567,89"),
        QStringLiteral("15/06/2025 Rossi & Figli S.r.l.   Fattura n. 123/A    -45,10"),
        QStringLiteral("   Perché più caffè? Società, città, qualità  "),
        QStringLiteral("fi ffi ffl -> => != <= www ..."),
        QStringLiteral("Data\tDescrizione"),
        QStringLiteral("Importo\t€ 12,00"),
        QStringLiteral("Cafe\u0301 e\u0300"),
        QStringLiteral("soft\u00ADhyphen\u00A0and nbsp"),
        QStringLiteral("Kanji \u6F22\u5B57 and a smile \U0001F600"),
        QString(300, QLatin1Char('=')),
    };
    platform::FontMeasures measures;
    for (const platform::TextFont& font : fonts) {
        for (const QString& text : texts) {
            SCOPED_TRACE(font.family.toStdString() + " " + std::to_string(font.stretch) + " \"" +
                         text.toStdString() + "\"");
            EXPECT_EQ(measures.Width(font, text), platform::TextWidth(font, text));
        }
    }
}

TEST(FontMeasures, CountsTheLinesOfTheReportFontAndShapesThoseOfAProportionalOne) {
    platform::FontMeasures measures;
    EXPECT_TRUE(measures.CountsPlainLines({}));
    EXPECT_TRUE(measures.CountsPlainLines({.bold = true, .stretch = 81}));
    EXPECT_FALSE(measures.CountsPlainLines({.family = "Arial"}));
}

// A font equals another of the same members whether the two share their family's text or
// each holds its own, and differs from each font that differs in one member.
TEST(TextFont, EqualsByEveryMemberWhetherTheFamilyTextIsSharedOrNot) {
    const platform::TextFont font;
    const platform::TextFont copy = font;  // shares the family's text
    platform::TextFont own;
    own.family = QString::fromLatin1("Courier ") + QStringLiteral("New");  // a text of its own
    EXPECT_EQ(copy, font);
    EXPECT_EQ(own, font);
    const platform::TextFont others[] = {
        {.family = "Courier Ne"}, {.pointSize = 11},       {.bold = true},     {.stretch = 99},
        {.italic = true},         {.strikethrough = true}, {.underline = true}};
    for (const platform::TextFont& other : others) {
        EXPECT_FALSE(other == font) << other.family.toStdString() << " " << other.pointSize;
        EXPECT_FALSE(font == other);
    }
}

// Each character at the edges of the plain ones, at every place of lines shorter than a vector
// of eight, of one, and of several with a rest after them (taken again as the last eight).
TEST(PlainText, IsLatin1WithoutItsControlsAndSoftHyphenWhereverTheCharacterStands) {
    const struct {
        char16_t character;
        bool plain;
    } kCases[] = {{0x00, false},  {0x09, false},   {0x1F, false},   {0x20, true},   {0x41, true},
                  {0x7E, true},   {0x7F, false},   {0x80, false},   {0x9F, false},  {0xA0, true},
                  {0xAC, true},   {0xAD, false},   {0xAE, true},    {0xE8, true},   {0xFF, true},
                  {0x100, false}, {0x20AC, false}, {0xD83D, false}, {0xFFFF, false}};
    EXPECT_TRUE(platform::IsPlainText(QString()));
    for (const auto& c : kCases) {
        for (const int length : {1, 7, 8, 21, 40}) {
            for (int at = 0; at < length; ++at) {
                QString text(length, QLatin1Char('a'));
                text[at] = QChar(c.character);
                SCOPED_TRACE(QStringLiteral("U+%1 at %2 of %3")
                                 .arg(int(c.character), 4, 16, QLatin1Char('0'))
                                 .arg(at)
                                 .arg(length)
                                 .toStdString());
                EXPECT_EQ(platform::IsPlainText(text), c.plain);
            }
        }
    }
}

}  // namespace
}  // namespace printing
