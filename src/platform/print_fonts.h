// The fonts of the print control and their measures. Text is measured on a fine device (1200
// dots an inch) so that the layout does not depend on screen hinting; every length is in
// points. A report's lines come in a handful of fonts, so the document builder measures each
// font once for the run (FontMeasures) instead of building a font and its metrics for every
// line it places or fits. A report prints in a font of one pitch, where the width of a line
// is its count of characters times the pitch: FontMeasures counts instead of shaping every
// line of plain characters (Latin-1 without controls) in a font it has found to be of one
// pitch for them, alone and in every pair, measured as Qt lays them out, so a width counted
// is the width measured to the last unit of the layout:
//
//   FontMeasures measures;
//   const LineMetrics line = measures.Line(font);                 // height and ascent
//   const double width = measures.Width(font, QStringLiteral("Totale"));
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <unordered_map>
#include <utility>

class QFont;
class QPaintDevice;

namespace platform {

struct TextFont {
    QString family = "Courier New";
    double pointSize = 10;
    bool bold = false;
    int stretch = 100;  // the width of each character, per cent of the font's own
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;

    QFont ToQFont() const;
    // Equal in every member. The family's text is compared only when the two do not hold the
    // same one: the fonts of a document are copies of one another, compared at every line.
    bool operator==(const TextFont& other) const {
        const bool sameFamily = (family.constData() == other.family.constData() &&
                                 family.size() == other.family.size()) ||
                                family == other.family;
        return sameFamily && pointSize == other.pointSize && bold == other.bold &&
               stretch == other.stretch && italic == other.italic &&
               strikethrough == other.strikethrough && underline == other.underline;
    }
};

// The device text is measured and laid out on, and its layout units per point.
const QPaintDevice* LayoutDevice();
double LayoutUnitsPerPoint();

// Height of a line of text in the font, and its ascent, in points.
struct LineMetrics {
    double height = 0;
    double ascent = 0;
};
LineMetrics MeasureLine(const TextFont& font);
// The width of the text in the font, in points.
double TextWidth(const TextFont& font, const QString& text);

// Whether the text is plain: Latin-1 without its controls and soft hyphen.
bool IsPlainText(QStringView text);

// Whether every line of plain characters in the font is shaped to the glyphs its characters
// have alone, each from the font itself (no ligature, substitution or fallback font), as a
// line holding every pair of them shows. Found once per font for the whole program.
bool ShapesPlainCharactersAlone(const TextFont& font);

// The same measures, each font measured once and kept (every font the same as the free
// functions measure it); Clear forgets them.
class FontMeasures {
public:
    LineMetrics Line(const TextFont& font);
    double Width(const TextFont& font, QStringView text);
    // Whether the font's lines of plain characters are counted rather than shaped.
    bool CountsPlainLines(const TextFont& font) { return Of(font).pitch > 0; }
    // The advance of every plain character in the font, in layout units; 0 when they are not
    // counted.
    double Pitch(const TextFont& font) { return Of(font).pitch; }
    void Clear() {
        fonts_.clear();
        last_ = nullptr;
    }

private:
    struct Measured {
        QFontMetricsF metrics;
        LineMetrics line;
        double pitch = 0;  // in layout units, of every plain character; 0: not one pitch
    };
    struct Hash {
        std::size_t operator()(const TextFont& font) const;
    };
    const Measured& Of(const TextFont& font);

    std::unordered_map<TextFont, Measured, Hash> fonts_;
    // The font measured last, which most lines share: found again without hashing it.
    const std::pair<const TextFont, Measured>* last_ = nullptr;
};

}  // namespace platform
