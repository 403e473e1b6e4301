#include "platform/print_fonts.h"

#include <QFont>
#include <QHashFunctions>
#include <QImage>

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

}  // namespace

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

std::size_t FontMeasures::Hash::operator()(const TextFont& font) const {
    return qHashMulti(0, font.family, font.pointSize, font.bold, font.stretch, font.italic,
                      font.strikethrough, font.underline);
}

const FontMeasures::Measured& FontMeasures::Of(const TextFont& font) {
    auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        QFontMetricsF metrics = LayoutMetrics(font);
        const LineMetrics line = LineOf(metrics);
        found = fonts_.emplace(font, Measured{std::move(metrics), line}).first;
    }
    return found->second;
}

LineMetrics FontMeasures::Line(const TextFont& font) { return Of(font).line; }

double FontMeasures::Width(const TextFont& font, const QString& text) {
    return Of(font).metrics.horizontalAdvance(text) / LayoutUnitsPerPoint();
}

}  // namespace platform
