// The main window's load sequence and the values it settles for the whole run.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace main_window {

// The program's folder, ending with "/".
QString ProgramFolder(const QString& programDir);

// The data directory by the file "rr" in the program's folder: the first field of its first
// line (leading blanks skipped, up to the first comma or the end of the line; a value in
// double quotes is taken without them, commas included). A missing file, an empty field or
// exactly "mono" give the program's folder; a relative folder is taken from the program's
// folder (not from the folder the program was started in). The answer always ends with "/".
// "rr" is read as platform::ReadSmallFile reads: one that is there but refused (a pipe, a device,
// a file over the limit, one that cannot be read) gives no folder.
std::optional<QString> DataDirectoryFromRr(const QString& programDir);

// The print font after the check against the printer's fonts: the font itself when the
// printer has it (same name, case included), else "Courier New" when the printer has that;
// `found` tells whether either was on the list.
QString CheckedPrintFont(const QString& font, const QStringList& printerFonts, bool* found);

// What follows the refusal of the settings file in the start's message (the refusal names the
// file and says what stands there).
extern const char* const kSettingsNotTaken;

// The long message shown when the company list cannot be opened (followed by the line that
// names the data folder tried, core::DataFolderLine).
extern const char* const kCompanyListMissing;

}  // namespace main_window
