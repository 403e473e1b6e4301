// Qt's own file dialog as the program shows it: large enough that the side list of places
// ("Computer", the home folder) and the headings of the detail columns ("Dimensione",
// "Data di modifica") read whole, whatever sizes Qt kept from the last time. The modal seam
// (runtime::ShowModal) applies it to every file dialog it shows, whoever built the dialog.
#pragma once

class QFileDialog;

namespace core {

// Sizes the dialog, its side list and its columns for reading; nothing on a dialog that
// the desktop draws itself.
void MakeReadable(QFileDialog& dialog);

}  // namespace core
