/*
 * Words a refusal from the first failed archive, and chooses between ending a document and
 * dropping it.
 */
#include "core/report_watch.h"

#include "platform/report_target.h"

namespace core {

QString ReportWatch::ArchiveNotRead() const {
    const QString name = ArchiveText(archives_.FailedArchive());
    return QStringLiteral("non è stato possibile leggere ") +
           (name.isEmpty() ? QStringLiteral("un archivio")
                           : QStringLiteral("l'archivio \"%1\"").arg(name));
}

// Refused() is asked at the end, so a failure met while writing still counts.
bool ReportWatch::EndDocument(platform::ReportTarget& target) const {
    if (Refused()) {
        target.StartDoc();  // drops what was written
        return false;
    }
    return target.EndDoc();
}

}  // namespace core
