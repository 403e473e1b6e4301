#include "core/report_watch.h"

namespace core {

QString ReportWatch::ArchiveNotRead() const {
    const QString name = ArchiveText(archives_.FailedArchive());
    return QStringLiteral("non è stato possibile leggere ") +
           (name.isEmpty() ? QStringLiteral("un archivio")
                           : QStringLiteral("l'archivio \"%1\"").arg(name));
}

}  // namespace core
