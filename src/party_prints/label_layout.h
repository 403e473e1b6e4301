// The label sheet layout of ETIC: sheet, grid, label size, margins, font, alignment and the
// five manual lines; its file ".eti" (20 lines, UTF-8, CR LF) and the set-up of the print
// control from it. Lengths in millimetres become twips at 56.7 to the millimetre.
//
// The file's lines: 1 sheet kind "1" to "4"; 2 the custom height (" 290"); 3 and 4 the columns
// and rows as shown ("" while empty); 5 to 8 width, height, left and top margin in tenths of a
// millimetre between blanks (" 705 "); 9 font name; 10 size (" 10 "); 11 to 14 bold, italic,
// strikethrough, underline ("True"/"False"); 15 alignment (" 6 "); 16 to 20 the manual lines.
// Reading applies the items one by one and ends at the first line that is missing or holds no
// valid value for its item (a sheet kind other than "1" to "4" only leaves the sheet as it is):
// the items before it stay applied, the rest keeps its values.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "platform/small_file.h"

namespace platform {
class ReportTarget;
}

namespace party_prints {

struct LabelLayout {
    int sheetKind = 1;             // 1 "A4", 2 "11 pollici", 3 "12 pollici", 4 "Altezza mm:"
    int customSheetHeightMm = 0;   // 0 to 999
    QString columnCount;           // "" or 0 to 99, as shown
    QString rowCount;
    double labelWidthMm = 0;       // one decimal, 0 to 999
    double labelHeightMm = 0;
    double leftMarginMm = 0;       // one decimal, 0 to 99
    double topMarginMm = 0;
    QString fontName = QStringLiteral("Courier New");
    double fontSize = 10;          // 1 to 999 points
    bool fontBold = false;
    bool fontItalic = false;
    bool fontStrikethrough = false;
    bool fontUnderline = false;
    int textAlignment = 6;         // 0 to 8 ("centrato a sinistra")
    std::array<QString, 5> manualLines{};

    int columns() const { return columnCount.toInt(); }
    int rows() const { return rowCount.toInt(); }
};

// The nine alignments in the order of the list "Allineamento testo".
const QStringList& AlignmentNames();

// Twips per millimetre of the label sheets.
constexpr double kTwipsPerMm = 56.7;

// The page height of the sheet kind, in twips: 16839.9 (A4), 15840, 17280, or the custom
// height times 56.7.
double SheetHeightTwips(const LabelLayout& layout);

// The twenty lines of the layout file, without line ends.
QStringList LabelFileLines(const LabelLayout& layout);
// Applies the lines to the layout item by item, up to the first line that is missing or not
// valid; answers the number of lines applied (20 for a whole file).
int ReadLabelFileLines(const QStringList& lines, LabelLayout& layout);

// Writes the file through a temporary file in its folder, renamed over the target: a failure
// leaves the former file as it was. False on failure.
bool SaveLabelFile(const QString& path, const LabelLayout& layout);
// The most bytes a layout file holds: a real one is twenty short lines, the five manual lines
// of at most 60 characters and a font name among them, well under 2 KB.
inline constexpr qsizetype kLabelFileLimit = platform::kSmallFileLimit;

// Reads the file (UTF-8, else Latin-1; CR LF or LF) into the layout, as the program's small
// files are read (platform/small_file.h): only a regular file within kLabelFileLimit, without
// waiting on it, so that a pipe, a device or a huge file chosen in its place is refused at once.
// The user chose the file by its name, which may be a link of their own: the link is followed,
// and what stands at its end is what is checked. Answers how the file was read (a refused
// one's Refusal(path) names it and says why); a missing or refused file leaves the layout as it
// was.
platform::SmallFile LoadLabelFile(const QString& path, LabelLayout& layout);

// The cells of the label table as the print control takes them.
struct LabelGrid {
    int columns = 0;
    int rows = 0;
    double cellWidthTwips = 0;   // four decimals
    double cellHeightTwips = 0;
    int alignment = 6;
};

// Sets the print control up from the layout: font, page height, margins (right and bottom 0);
// answers the grid of the labels. Nothing is checked: zero sizes pass as they are.
LabelGrid ApplyLabelLayout(platform::ReportTarget& control, const LabelLayout& layout);

}  // namespace party_prints
