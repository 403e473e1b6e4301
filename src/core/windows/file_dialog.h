// Qt's own file dialog as the program shows it: large enough that the side list of places
// ("Computer", the home folder) and the headings of the detail columns ("Dimensione",
// "Data di modifica") read whole, whatever sizes Qt kept from the last time; the names and kinds
// of the files shown whole (each column as wide as the longest of it, "Backup archivi ... 2026.zip"
// telling the backups apart by the company), and the sizes and dates in Italian ("1,2 MB",
// "16/12/26 09:30") whatever the system's locale, which Qt formats them by. The modal seam
// (runtime::ShowModal) applies it to every file dialog it shows, whoever built the dialog.
#pragma once

class QFileDialog;

namespace core {

// Sizes the dialog, its side list and its columns for reading, and formats its sizes and
// dates in Italian; nothing on a dialog that the desktop draws itself.
void MakeReadable(QFileDialog& dialog);

}  // namespace core
