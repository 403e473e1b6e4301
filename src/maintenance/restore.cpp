#include "maintenance/restore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include "core/archive_access.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "isam/archive_replace.h"
#include "isam/isam.h"
#include "maintenance/backup_items.h"
#include "maintenance/session_archives.h"
#include "platform/zip_file.h"

namespace maintenance {
namespace {

const QString kCompanyList = QStringLiteral("dataz");

// The three extensions of an archive's files; the lock file is never restored (the one in
// place stays).
enum class ArchivePart { None, Data, Layout, Locks };
ArchivePart PartOf(const QString& name) {
    if (name.endsWith(QLatin1String(".ISD"))) return ArchivePart::Data;
    if (name.endsWith(QLatin1String(".ISM"))) return ArchivePart::Layout;
    if (name.endsWith(QLatin1String(".ISF"))) return ArchivePart::Locks;
    return ArchivePart::None;
}

// Copies the company list to "tmpdataz", replacing an earlier copy.
void KeepCompanyListCopy() {
    const QString copy = core::CommonArchiveName(QStringLiteral("tmpdataz"));
    core::KillArchive(copy);
    isam::CopyArchive(core::CommonArchiveName(kCompanyList).toStdString(), copy.toStdString());
}

// Replaces, trying again while an archive is open elsewhere, for at most the lock wait.
int ReplaceWaiting(const std::vector<isam::Replacement>& archives,
                   const std::vector<isam::Replacement>& files) {
    QDeadlineTimer deadline(core::LockWaitLimit());
    for (;;) {
        const int status = isam::ReplaceArchives(archives, files);
        if (status != isam::kBusy || deadline.hasExpired()) return status;
        QThread::msleep(50);
    }
}

RestoreOutcome Restore(const RestoreRequest& request, const std::function<void(int)>& progress) {
    platform::ZipReader zip;
    if (!zip.Open(request.zipPath.toStdString())) return {RestoreResult::NotReadable, request.zipPath};

    // The entries to restore, each checked before anything is written.
    QMap<QString, std::size_t> chosen;  // file name -> entry
    for (std::size_t i = 0; i < zip.entries().size(); ++i) {
        const platform::ZipEntry& entry = zip.entries()[i];
        const QString entryName = QString::fromStdString(entry.name);
        bool unsafe = false;
        const QString name = RestoredFileName(entryName, core::gDataDir, &unsafe);
        if (unsafe || (!name.isEmpty() && (!entry.regularFile || chosen.contains(name)))) {
            return {RestoreResult::UnsafeEntry, entryName};
        }
        if (!name.isEmpty()) chosen.insert(name, i);
    }
    if (chosen.isEmpty()) return {RestoreResult::NothingToRestore, request.zipPath};

    // Extraction into a staging folder of the data directory's "Temp".
    QDir().mkpath(core::gDataDir + QStringLiteral("Temp"));
    QTemporaryDir staging(core::gDataDir + QStringLiteral("Temp/ripristino-XXXXXX"));
    if (!staging.isValid()) return {RestoreResult::Failed, staging.path()};
    const QString stagingDir = staging.path() + QLatin1Char('/');
    int extracted = 0;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        if (!zip.Extract(it.value(), (stagingDir + it.key()).toStdString())) {
            return {RestoreResult::Failed, it.key()};
        }
        if (progress) progress(static_cast<int>(100 * ++extracted / chosen.size()));
    }

    // Archives (data and layout file both present, database whole) and plain files.
    QMap<QString, int> archiveParts;  // archive name -> parts present (1 data, 2 layout)
    QStringList plainFiles;
    for (const QString& name : chosen.keys()) {
        switch (PartOf(name)) {
        case ArchivePart::Data:
            archiveParts[name.chopped(4)] |= 1;
            break;
        case ArchivePart::Layout:
            archiveParts[name.chopped(4)] |= 2;
            break;
        case ArchivePart::Locks:
            break;
        case ArchivePart::None:
            plainFiles << name;
            break;
        }
    }
    const QString destination =
        request.destination.isEmpty() ? core::gDataDir : QDir(request.destination).absolutePath() + '/';
    std::vector<isam::Replacement> archives, files;
    for (auto it = archiveParts.cbegin(); it != archiveParts.cend(); ++it) {
        const std::string staged = (stagingDir + it.key()).toStdString();
        if (it.value() != 3 || isam::CheckArchive(staged) != isam::kOk) {
            return {RestoreResult::DamagedArchive, it.key()};
        }
        if (it.key() == kCompanyList && !request.withCompanyList) continue;
        archives.push_back({staged, (destination + it.key()).toStdString()});
    }
    for (const QString& name : plainFiles) {
        files.push_back({(stagingDir + name).toStdString(), (destination + name).toStdString()});
    }
    const int status = ReplaceWaiting(archives, files);
    if (status == isam::kBusy) return {RestoreResult::ArchiveInUse, QString()};
    if (status != isam::kOk) return {RestoreResult::Failed, QString()};
    return {};
}

}  // namespace

QString RestoredFileName(const QString& entryName, const QString& dataDir, bool* unsafe) {
    *unsafe = false;
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool absolute = false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter()) {
        name.remove(0, 2);
        absolute = true;
    }
    while (name.startsWith(QLatin1Char('/'))) {
        name.remove(0, 1);
        absolute = true;
    }
    const QString path = EntryNameOf(dataDir) + QLatin1Char('/');
    if (!name.startsWith(path)) return QString();
    const QString rest = name.mid(path.size());
    if (rest.isEmpty() && !absolute) return QString();  // the folder itself
    if (absolute || rest.isEmpty() || rest.contains(QLatin1Char('/')) ||
        rest == QLatin1String(".") || rest == QLatin1String("..")) {
        *unsafe = true;
        return QString();
    }
    return rest;
}

RestoreOutcome RestoreBackup(const RestoreRequest& request,
                             const std::function<void(int)>& progress) {
    RestoreOutcome outcome;
    {
        SessionArchivesClosed closed(kBackupPositions);
        KeepCompanyListCopy();
        outcome = Restore(request, progress);
    }
    core::gLogMessage = outcome.result == RestoreResult::Done
                      ? QStringLiteral("Effettuato ripristino dati ") +
                            (request.withCompanyList ? QStringLiteral("(con dataz) ")
                                                     : QStringLiteral("(senza dataz) ")) +
                            request.zipPath
                      : QStringLiteral("Ripristino dati non effettuato ") + request.zipPath;
    core::WriteArchiveErrorLog();
    return outcome;
}

}  // namespace maintenance
