// The toolkit in Italian, whatever the environment the program starts in (LANG unset, "C"):
// the Italian locale is the program's default (QLocale's: the names of the file types the
// desktop's database gives, and every text formatted without a locale of its own), and the
// standard dialogs (colours, files, fonts, printers) and buttons that Qt draws itself take
// Qt's Italian translation (Debian package qt6-translations-l10n). Where that translation lacks
// a text that Qt asks under a newer context than the one it was translated under (the file
// types "Folder", "Drive", "%1 File" of the file dialogs, asked by the icon provider and
// translated for the file dialog), a translator of ours answers with the older one's.
// Main calls it once, before any window; the sizes and dates of the file dialogs' columns,
// which Qt formats by the system's locale, are the file dialogs' own (core/windows/file_dialog.h).
#pragma once

namespace platform {

// Makes Italian the default locale and installs Qt's Italian translation with the program's
// own answers for its gaps, once; false when the translation is not found (the toolkit's texts
// then stay in English).
bool InstallToolkitTranslation();

}  // namespace platform
