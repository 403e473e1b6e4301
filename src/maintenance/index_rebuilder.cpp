/*
 * Rebuilds one archive's indexes through the store and turns the library's status into the message
 * that the run over all archives prints. The data-file name loses its extension, the store
 * rebuilds the archive, and the status and message go back together. A factory kept for the whole
 * process can put another rebuilder in place of the library's.
 */
#include "maintenance/index_rebuilder.h"

#include "core/file_in_the_way_text.h"
#include "core/store/whole_archives.h"
#include "isam/file_in_the_way.h"
#include "isam/isam.h"

namespace maintenance {
namespace {

std::function<std::unique_ptr<IndexRebuilder>()> gFactory;

// RebuildOne puts this text in the line in place of the status number, as it does for any message
// other than kEndOfFileMessage.
QString StatusMessage(int status) {
    switch (status) {
    case isam::kMissing:
        return QStringLiteral("archivio non presente");
    case isam::kBusy:
        return QStringLiteral("archivio in uso su un'altra postazione");
    case isam::kBadArchive:
        return QStringLiteral("archivio danneggiato");
    case isam::kDiskFull:
        return QStringLiteral("disco pieno");
    case isam::kOutOfMemory:
        return QStringLiteral("memoria insufficiente");
    case isam::kTooManyFiles:
        return QStringLiteral("troppi file aperti");
    case isam::kDiskError:
        return QStringLiteral("errore di lettura o scrittura su disco");
    // Double breaks go first: replaced singly, they would leave two spaces.
    case isam::kFileInTheWay:
        // One line of the rebuild's list: the text's paragraphs run on.
        return core::FileInTheWayText(isam::LastFileInTheWay())
            .replace(QLatin1String("\r\r"), QLatin1String(" "))
            .replace(QLatin1Char('\r'), QLatin1Char(' '));
    default:
        return QStringLiteral("errore %1").arg(status);
    }
}

}  // namespace

// "2024ABpc.ISD" gives "2024ABpc"; a name without the extension comes back unchanged.
QString ArchiveOfDataFile(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive) ? fileName.chopped(4)
                                                                           : fileName;
}

int LibraryIndexRebuilder::VTRebuild(const QString& fileName, QString& message) {
    const QString archive = ArchiveOfDataFile(fileName);
    // The library checks the fresh copy's integrity before it takes the archive's place: the
    // archive rebuilt is checked once.
    const int status = core::store::RebuildArchive(archive);
    message = status == isam::kOk ? QString::fromLatin1(kEndOfFileMessage) : StatusMessage(status);
    return status;
}

// Makes nothing, so RebuildOne's retry after status 1 or 4 is simply a second rebuild.
int LibraryIndexRebuilder::VTMakeMap(const QString&) { return isam::kOk; }

std::unique_ptr<IndexRebuilder> MakeIndexRebuilder() {
    if (gFactory) return gFactory();
    return std::make_unique<LibraryIndexRebuilder>();
}

// An empty function brings the library's rebuilder back.
void SetIndexRebuilderFactory(std::function<std::unique_ptr<IndexRebuilder>()> factory) {
    gFactory = std::move(factory);
}

}  // namespace maintenance
