#include "companies/slot_archives.h"

#include <QDir>

#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"

namespace companies {

QStringList SlotArchivesOnDisk(const QString& code) {
    // The files of an archive are its name and an extension (".ISD", ".ISM", ".ISD-journal"
    // ...); a year archive's name is the year, the code and a suffix.
    const QDir folder(core::gDataDir);
    const QStringList files =
        folder.entryList({QStringLiteral("????") + code + QStringLiteral("*.*"),
                          code + QStringLiteral("*.*")},
                         QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    QStringList names;
    for (const QString& file : files) {
        const QString name = file.left(file.indexOf(QLatin1Char('.')));
        const core::ArchiveKind* kind = core::FindArchiveKind(name);
        if (kind == nullptr || names.contains(name)) continue;
        const bool ofSlot =
            kind->scope == core::ArchiveScope::Company
                ? name.left(2) == code
                : kind->scope == core::ArchiveScope::Year && name.mid(4, 2) == code;
        if (ofSlot) names << name;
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
