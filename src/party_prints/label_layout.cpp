/*
 * Turns a label layout into the lines of its file and back, and sets a print control up from it.
 * Writing and reading share one fixed order of twenty items, which LabelFileLines lays down and
 * the switch of ReadLabelFileLines follows; a change to one needs the same change in the other.
 * The small readers at the top touch their target only when the text is valid, which is what lets
 * a broken file leave the remaining items as they were.
 */
#include "party_prints/label_layout.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>

#include "platform/currency.h"
#include "platform/report_target.h"

namespace party_prints {

namespace {

// A whole number between blanks (" 705 "): false for anything else.
bool ReadWhole(const QString& line, int maximum, int& value) {
    bool ok = false;
    const int read = line.trimmed().toInt(&ok);
    // An empty text, a decimal or a number beyond int also ends here, since toInt then clears
    // `ok`; `value` is still untouched.
    if (!ok || read < 0 || read > maximum) return false;
    value = read;
    return true;
}

// The tenths of a millimetre of lines 5 to 8.
bool ReadTenths(const QString& line, double maximumMm, double& mm) {
    int tenths = 0;
    // The limit is scaled to tenths as well: 999 mm allows up to 9990. The line " 705 " gives
    // 70.5.
    if (!ReadWhole(line, static_cast<int>(maximumMm * 10), tenths)) return false;
    mm = tenths / 10.0;
    return true;
}

// The columns and rows: empty, or a whole number up to 99 kept as typed.
bool ReadGridCount(const QString& line, QString& count) {
    int value = 0;
    // Only a wholly empty line passes as no count; one made of blanks goes to ReadWhole and is
    // refused.
    if (!line.isEmpty() && !ReadWhole(line, 99, value)) return false;
    count = line.trimmed();
    return true;
}

bool ReadFlag(const QString& line, bool& flag) {
    // Compared exactly: "true" or " True " is no valid flag and ends the reading of the file.
    if (line == QLatin1String("True")) flag = true;
    else if (line == QLatin1String("False")) flag = false;
    else return false;
    return true;
}

QString Flag(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

QString BetweenBlanks(qint64 value) { return QLatin1Char(' ') + QString::number(value) + QLatin1Char(' '); }

// Rounded, not cut: ten times a decimal held in a double can fall just below the whole number.
QString Tenths(double mm) { return BetweenBlanks(std::llround(mm * 10)); }

}  // namespace

// The place in this list is the value of textAlignment, so the order must stay: 0 is "in alto a
// sinistra", 6 "centrato a sinistra".
const QStringList& AlignmentNames() {
    static const QStringList names = {
        QStringLiteral("in alto a sinistra"),  QStringLiteral("in alto e centrato"),
        QStringLiteral("in alto a destra"),    QStringLiteral("in basso a sinistra"),
        QStringLiteral("in basso e centrato"), QStringLiteral("in basso a destra"),
        QStringLiteral("centrato a sinistra"), QStringLiteral("centrato"),
        QStringLiteral("centrato a destra")};
    return names;
}

double SheetHeightTwips(const LabelLayout& layout) {
    switch (layout.sheetKind) {
        case 2: return 15840;
        case 3: return 17280;
        // A custom height of 290 mm gives 16443 twips; the default, for kind 1 and any unknown
        // kind, equals 297 mm.
        case 4: return layout.customSheetHeightMm * kTwipsPerMm;
        default: return 16839.9;
    }
}

QStringList LabelFileLines(const LabelLayout& layout) {
    QStringList lines;
    // Fifteen items in file order, then the five manual lines. The blanks around the numbers
    // belong to the format; the reader trims them.
    lines << QString::number(layout.sheetKind)
          << QLatin1Char(' ') + QString::number(layout.customSheetHeightMm)
          << layout.columnCount << layout.rowCount << Tenths(layout.labelWidthMm)
          << Tenths(layout.labelHeightMm) << Tenths(layout.leftMarginMm)
          << Tenths(layout.topMarginMm) << layout.fontName
          << QLatin1Char(' ') + QString::number(layout.fontSize) + QLatin1Char(' ')
          << Flag(layout.fontBold) << Flag(layout.fontItalic) << Flag(layout.fontStrikethrough)
          << Flag(layout.fontUnderline) << BetweenBlanks(layout.textAlignment);
    for (const QString& line : layout.manualLines) lines << line;
    return lines;
}

int ReadLabelFileLines(const QStringList& lines, LabelLayout& layout) {
    int n = 0;
    auto line = [&](int number) -> const QString* {
        return number <= lines.size() ? &lines[number - 1] : nullptr;
    };
    for (n = 1; n <= 20; ++n) {
        const QString* text = line(n);
        if (!text) return n - 1;
        bool ok = true;
        switch (n) {
            case 1: {
                const int kind = text->toInt();
                // Comparing with the number written back refuses forms such as "02" or " 2 ". `ok`
                // stays true, so an unknown kind does not end the reading.
                if (*text == QString::number(kind) && kind >= 1 && kind <= 4)
                    layout.sheetKind = kind;
                break;
            }
            case 2:
                // A blank height counts as 0; ReadWhole would refuse it and end the reading here.
                if (text->trimmed().isEmpty()) layout.customSheetHeightMm = 0;
                else ok = ReadWhole(*text, 999, layout.customSheetHeightMm);
                break;
            case 3: ok = ReadGridCount(*text, layout.columnCount); break;
            case 4: ok = ReadGridCount(*text, layout.rowCount); break;
            case 5: ok = ReadTenths(*text, 999, layout.labelWidthMm); break;
            case 6: ok = ReadTenths(*text, 999, layout.labelHeightMm); break;
            case 7: ok = ReadTenths(*text, 99, layout.leftMarginMm); break;
            case 8: ok = ReadTenths(*text, 99, layout.topMarginMm); break;
            case 9: layout.fontName = *text; break;
            case 10: {
                const double size = text->trimmed().toDouble(&ok);
                ok = ok && size >= 1 && size <= 999;
                if (ok) layout.fontSize = size;
                break;
            }
            case 11: ok = ReadFlag(*text, layout.fontBold); break;
            case 12: ok = ReadFlag(*text, layout.fontItalic); break;
            case 13: ok = ReadFlag(*text, layout.fontStrikethrough); break;
            case 14: ok = ReadFlag(*text, layout.fontUnderline); break;
            case 15: ok = ReadWhole(*text, 8, layout.textAlignment); break;
            default: layout.manualLines[static_cast<std::size_t>(n - 16)] = *text; break;
        }
        if (!ok) return n - 1;
    }
    return 20;
}

bool SaveLabelFile(const QString& path, const LabelLayout& layout) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QByteArray content;
    // Every line gets its line end, the twentieth too; LoadLabelFile drops the empty piece that
    // this leaves after splitting.
    for (const QString& line : LabelFileLines(layout)) content += line.toUtf8() + "\r\n";
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

platform::SmallFile LoadLabelFile(const QString& path, LabelLayout& layout) {
    platform::SmallFile file = platform::ReadSmallFile(path, kLabelFileLimit);
    if (!file.read()) return file;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(file.bytes);
    // hasError is asked only after the assignment above, which is what runs the decoder. Latin-1
    // gives every byte a character, so this second reading cannot fail.
    if (utf8.hasError()) text = QString::fromLatin1(file.bytes);
    // Without this each line would keep its carriage return, and the exact comparisons of the
    // sheet kind and the flags would fail.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last line end
    // The number of lines applied is not passed on: the answer tells how the file was read, not
    // whether all twenty items were valid.
    ReadLabelFileLines(lines, layout);
    return file;
}

LabelGrid ApplyLabelLayout(platform::ReportTarget& control, const LabelLayout& layout) {
    control.SetFontName(layout.fontName);
    control.SetFontSize(static_cast<float>(layout.fontSize));
    control.SetFontBold(layout.fontBold);
    control.SetFontItalic(layout.fontItalic);
    control.SetFontStrikethrough(layout.fontStrikethrough);
    control.SetFontUnderline(layout.fontUnderline);
    control.SetPageHeight(SheetHeightTwips(layout));
    control.SetMargins(layout.leftMarginMm * kTwipsPerMm, layout.topMarginMm * kTwipsPerMm, 0, 0);
    LabelGrid grid;
    // An empty count becomes 0 here, and WriteLabelSheets then writes no sheet.
    grid.columns = layout.columns();
    grid.rows = layout.rows();
    // Passing through Currency brings the size to four decimals: 70.5 mm is 3997.35 twips.
    grid.cellWidthTwips =
        platform::Currency::FromDouble(layout.labelWidthMm * kTwipsPerMm).ToDouble();
    grid.cellHeightTwips =
        platform::Currency::FromDouble(layout.labelHeightMm * kTwipsPerMm).ToDouble();
    grid.alignment = layout.textAlignment;
    return grid;
}

}  // namespace party_prints
