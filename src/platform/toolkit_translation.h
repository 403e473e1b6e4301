// The toolkit's own texts in Italian: the standard dialogs (colours, files, fonts, printers)
// and buttons that Qt draws itself take Qt's Italian translation, so that no English shows in
// an Italian program. The translation comes with the system's Qt (Debian package
// qt6-translations-l10n).
#pragma once

namespace platform {

// Installs Qt's Italian translation into the application, once; false when it is not found
// (the toolkit's texts then stay in English).
bool InstallToolkitTranslation();

}  // namespace platform
