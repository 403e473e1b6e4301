#include "platform/print_fonts.h"

#include <QFont>
#include <QHashFunctions>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

constexpr int kLayoutDpi = 1200;

QFontMetricsF LayoutMetrics(const TextFont& font) {
    return QFontMetricsF(font.ToQFont(), LayoutDevice());
}

LineMetrics LineOf(const QFontMetricsF& metrics) {
    const double scale = 1.0 / LayoutUnitsPerPoint();
    return {metrics.lineSpacing() * scale, metrics.ascent() * scale};
}

std::size_t HashOf(const TextFont& font) {
    return qHashMulti(0, font.family, font.pointSize, font.bold, font.stretch, font.italic,
                      font.strikethrough, font.underline);
}

// The characters a line may be counted in: Latin-1 without its controls and soft hyphen.
bool IsPlain(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF && u != 0xAD);
}

QString PlainCharacters() {
    QString plain;
    for (char16_t u = 0x20; u <= 0xFF; ++u) {
        if (IsPlain(QChar(u))) plain += QChar(u);
    }
    return plain;
}

// The advance every plain character has in the font measured alone, in layout units; 0 when
// they do not all have the same.
double SingleCharacterPitch(const QFontMetricsF& metrics) {
    const QString plain = PlainCharacters();
    const qreal pitch = metrics.horizontalAdvance(plain.left(1));
    if (pitch <= 0) return 0;
    for (const QChar c : plain) {
        if (metrics.horizontalAdvance(QString(c)) != pitch) return 0;
    }
    return pitch;
}

// Whether the font, of one pitch for single plain characters, keeps it for every ordered pair
// of them in a line (no ligature, substitution or kerning changes a width): one line that
// holds each pair (a de Bruijn sequence) measures its length times the pitch.
QString EveryPlainPair() {
    const QString plain = PlainCharacters();
    QString line;
    line.reserve(plain.size() * plain.size() + 1);
    for (qsizetype a = 0; a < plain.size(); ++a) {
        line += plain.at(a);
        for (qsizetype b = a + 1; b < plain.size(); ++b)
            line.append(plain.at(a)).append(plain.at(b));
    }
    line += plain.at(0);
    return line;
}

bool PairsKeepPitch(const QFontMetricsF& metrics, double pitch) {
    const QString line = EveryPlainPair();
    return metrics.horizontalAdvance(line) == pitch * static_cast<double>(line.size());
}

// Whether the line of every pair is shaped to the glyphs of its characters alone.
bool PairsShapedAlone(const TextFont& font) {
    const QString line = EveryPlainPair();
    const QFont qfont(font.ToQFont(), LayoutDevice());
    const QRawFont own = QRawFont::fromFont(qfont);
    if (!own.isValid()) return false;
    QTextLayout layout(line, qfont, const_cast<QPaintDevice*>(LayoutDevice()));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> shaped;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont() != own) return false;
        shaped += run.glyphIndexes();
    }
    return shaped == own.glyphIndexesForString(line);
}

// Whether the font keeps one pitch for its plain characters alone and in pairs.
bool KeepsPitchInPairs(const TextFont& font) {
    const QFontMetricsF metrics = LayoutMetrics(font);
    const double pitch = SingleCharacterPitch(metrics);
    return pitch > 0 && PairsKeepPitch(metrics, pitch);
}

// The pitch of every plain character in the font, in layout units, when they have one alone
// and in pairs; 0 when not. Found once for the whole program (the fonts do not change while
// it runs); the pairs are shaped the same whatever the stretch, so they are tried at the
// font's own width only.
double PlainPitch(const TextFont& font, const QFontMetricsF& metrics) {
    struct Hash {
        std::size_t operator()(const TextFont& f) const { return HashOf(f); }
    };
    static std::mutex mutex;
    static std::unordered_map<TextFont, double, Hash> pitches;
    static std::unordered_map<TextFont, bool, Hash> pairsKept;
    const std::lock_guard lock(mutex);
    auto found = pitches.find(font);
    if (found != pitches.end()) return found->second;
    double pitch = SingleCharacterPitch(metrics);
    if (pitch > 0) {
        TextFont natural = font;
        natural.stretch = 100;
        auto kept = pairsKept.find(natural);
        if (kept == pairsKept.end())
            kept = pairsKept.emplace(natural, KeepsPitchInPairs(natural)).first;
        if (!kept->second) pitch = 0;
    }
    return pitches.emplace(font, pitch).first->second;
}

}  // namespace

namespace {

// Whether the characters are plain: eight at a time in one vector of the compiler's, every one
// tested without a way out on the first that is not plain, then the rest one by one.
bool AllPlain(const char16_t* chars, qsizetype size) {
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    using Masks = std::int16_t __attribute__((vector_size(16)));  // all ones where true
    constexpr qsizetype kLanes = sizeof(Lanes) / sizeof(std::uint16_t);
    Masks outside = {};  // all ones in a lane that met a character that is not plain
    qsizetype i = 0;
    for (; i + kLanes <= size; i += kLanes) {
        Lanes u;
        std::memcpy(&u, chars + i, sizeof u);
        const Masks ascii = u - 0x20 <= 0x7E - 0x20;  // unsigned: below 0x20 wraps round
        const Masks latin = (u - 0xA0 <= 0xFF - 0xA0) & (u != 0xAD);
        outside |= ~(ascii | latin);
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &outside, sizeof halves);
    if ((halves[0] | halves[1]) != 0) return false;
    return std::all_of(chars + i, chars + size, [](std::uint16_t c) { return IsPlain(QChar(c)); });
}

// Whether the characters are all printable ASCII (0x20 to 0x7E): eight at a time kept to the
// least and the greatest of them, taken as signed so that one from 0x8000 on is the least; the
// last eight of a line that is not a whole number of them are taken again, overlapping.
bool AllPrintableAscii(const char16_t* chars, qsizetype size) {
    using Lanes = std::int16_t __attribute__((vector_size(16)));
    constexpr qsizetype kLanes = sizeof(Lanes) / sizeof(std::int16_t);
    if (size < kLanes) {
        return std::all_of(chars, chars + size,
                           [](std::uint16_t c) { return c - 0x20U <= 0x7EU - 0x20U; });
    }
    const Lanes first = Lanes{} + 0x20;
    const Lanes last = Lanes{} + 0x7E;
    Lanes least = first;
    Lanes greatest = last;
    const auto take = [&](qsizetype at) {
        Lanes u;
        std::memcpy(&u, chars + at, sizeof u);
        least = least < u ? least : u;
        greatest = greatest > u ? greatest : u;
    };
    for (qsizetype i = 0; i + kLanes <= size; i += kLanes) take(i);
    if (size % kLanes != 0) take(size - kLanes);
    const Lanes outside = (least != first) | (greatest != last);
    std::uint64_t halves[2];
    std::memcpy(halves, &outside, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

}  // namespace

bool IsPlainText(QStringView text) {
    // A report line is nearly always printable ASCII, told by the quicker test; only a line
    // with other characters is tested for the rest of Latin-1. Each line is tested when its
    // page is fitted and again when it is printed.
    const char16_t* chars = text.utf16();
    return AllPrintableAscii(chars, text.size()) || AllPlain(chars, text.size());
}

bool ShapesPlainCharactersAlone(const TextFont& font) {
    struct Hash {
        std::size_t operator()(const TextFont& f) const { return HashOf(f); }
    };
    static std::mutex mutex;
    static std::unordered_map<TextFont, bool, Hash> shapedAlone;
    const std::lock_guard lock(mutex);
    auto found = shapedAlone.find(font);
    if (found == shapedAlone.end()) found = shapedAlone.emplace(font, PairsShapedAlone(font)).first;
    return found->second;
}

QFont TextFont::ToQFont() const {
    QFont result(family);
    result.setPointSizeF(pointSize > 0 ? pointSize : 10);
    result.setBold(bold);
    result.setItalic(italic);
    result.setStrikeOut(strikethrough);
    result.setUnderline(underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    if (stretch != 100) result.setStretch(stretch);
    return result;
}

const QPaintDevice* LayoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double LayoutUnitsPerPoint() { return kLayoutDpi / 72.0; }

LineMetrics MeasureLine(const TextFont& font) { return LineOf(LayoutMetrics(font)); }

double TextWidth(const TextFont& font, const QString& text) {
    return LayoutMetrics(font).horizontalAdvance(text) / LayoutUnitsPerPoint();
}

std::size_t FontMeasures::Hash::operator()(const TextFont& font) const { return HashOf(font); }

const FontMeasures::Measured& FontMeasures::Of(const TextFont& font) {
    if (last_ && last_->first == font) return last_->second;
    auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        QFontMetricsF metrics = LayoutMetrics(font);
        const LineMetrics line = LineOf(metrics);
        const double pitch = PlainPitch(font, metrics);
        found = fonts_.emplace(font, Measured{std::move(metrics), line, pitch}).first;
    }
    last_ = &*found;  // the map's elements stay where they are as it grows
    return found->second;
}

LineMetrics FontMeasures::Line(const TextFont& font) { return Of(font).line; }

double FontMeasures::Width(const TextFont& font, QStringView text) {
    const Measured& measured = Of(font);
    // The count times the pitch is the sum Qt makes of the glyphs' advances, to the unit.
    const double units = measured.pitch > 0 && IsPlainText(text)
                             ? measured.pitch * static_cast<double>(text.size())
                             : measured.metrics.horizontalAdvance(text.toString());
    return units / LayoutUnitsPerPoint();
}

}  // namespace platform
