// The installation of the common archives into a data directory: whichever of them is
// missing is created with its installed content; an archive that exists is never touched.
//   "dataz"   the company list: 380 slots, "AB" "Azienda di prova", "AC" "Azienda AAAAAAAAA"
//   "civa"    the VAT code table: 25 rows, the current Italian codes in the first ones
//   "cpag"    the payment terms: "Rimessa diretta a vista" and the usual bank terms
//   "param"   the parameters record "1" with the parameters window's defaults, not initialised
//   "gg", "nn" the agenda and the notes pages, empty
//   "parnot"  the notes parameters record "1"
// and, for the two installed companies, the archive set of the given year where missing.
#pragma once

#include <QString>
#include <QStringList>

namespace tools {

// The 380 company codes in id order: "AB", "AC", ... "ZZ".
QStringList CompanyCodes();

// Installs into dataDir (ending with "/"); archive failures are reported through the archive
// status check. True when every archive of the installation exists afterwards.
bool InstallCommonArchives(const QString& dataDir, const QString& year);

}  // namespace tools
