// Writing the telematic file: ProgramDir()/Spesometro/<tax code>-<year>.spe, replaced as a
// whole. The folder is created when missing; the file is written through a temporary that
// replaces it only once every record is written, so a failure keeps the previous file and
// leaves no temporary behind. Each record ends with "A", CR and LF.
//
//   const TelematicOutcome outcome = GenerateTelematicFile(page, lists);
//   if (outcome.refusal) ... show it; nothing was written
//   else ... "Operazione effettuata..." with outcome.path
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "vat_communication/telematic_records.h"

namespace vat_communication {

// The folder of the telematic files, ending with "/".
QString TelematicFolder();
// The file's full path: the folder, the trimmed tax code, "-", the year and ".spe".
QString TelematicFilePath(const QString& taxCode, const QString& year);

struct TelematicOutcome {
    std::optional<Refusal> refusal;  // what to show; nothing written
    QString path;                    // the file written
};

// Checks, builds and writes the whole file.
TelematicOutcome GenerateTelematicFile(const DeclarantPage& page, const CommunicationLists& lists);

// Writes the records to `path` inside `folder` (created when missing). On failure answers the
// system's description of it, or the refusal of a folder or file that is a link; the file at
// `path` (and a link's target) is left as it was.
std::optional<QString> WriteTelematicFile(const QString& folder, const QString& path,
                                          const std::vector<QByteArray>& records);

}  // namespace vat_communication
