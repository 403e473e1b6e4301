// The fonts of the print control measured once per document: the kept measures are those of
// the font asked for, whichever fonts were measured before it.
#include "platform/print_fonts.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace printing
