#include "companies/slot_archives.h"

#include <QDir>

#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"

namespace companies {
namespace {

// The endings of an archive's three files: whatever stands at one of them keeps the archive
// from being made there.
const QStringList kArchiveExtensions = {QStringLiteral("ISD"), QStringLiteral("ISM"),
                                        QStringLiteral("ISF")};

// The archive name of a file name: what comes before its first ".".
QString ArchiveNameOf(const QString& file) { return file.left(file.indexOf(QLatin1Char('.'))); }

// The slot code an archive name holds; "" for a name of no slot.
QString SlotOf(const QString& name) {
    const core::ArchiveKind* kind = core::FindArchiveKind(name);
    if (kind == nullptr) return {};
    if (kind->scope == core::ArchiveScope::Company) return name.left(2);
    if (kind->scope == core::ArchiveScope::Year) return name.mid(4, 2);
    return {};
}

}  // namespace

QMap<QString, QStringList> SlotFilesOnDisk() {
    // Every kind of entry counts: whatever stands at an archive's name keeps it from being
    // made there.
    const QDir folder(core::gDataDir);
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QMap<QString, QStringList> files;
    for (const QString& entry : entries) {
        const QString extension = entry.mid(entry.indexOf(QLatin1Char('.')) + 1);
        if (!entry.contains(QLatin1Char('.')) || !kArchiveExtensions.contains(extension)) continue;
        const QString code = SlotOf(ArchiveNameOf(entry));
        if (!code.isEmpty()) files[code] << entry;
    }
    return files;
}

QStringList SlotArchivesOnDisk(const QString& code) {
    QStringList names;
    for (const QString& file : SlotFilesOnDisk().value(code)) {
        const QString name = ArchiveNameOf(file);
        if (!names.contains(name)) names << name;
    }
    return names;
}

bool RemoveSlotArchives(const QString& code, int position) {
    bool removed = true;
    for (const QString& name : SlotArchivesOnDisk(code)) {
        const int status = core::store::KillByName(core::gDataDir + name);
        if (status == isam::kOk || status == isam::kMissing) continue;
        // The archive's number would name one kind only: the position tells the place.
        core::CheckStatus(status, core::kOpKill, 0, position);
        removed = false;
    }
    return removed;
}

}  // namespace companies
