#include "companies/slot_archives.h"

#include <QDir>
#include <cstring>

#include "core/archive_catalogue.h"
#include "core/session.h"
#include "isam/archive_names.h"

namespace companies {
namespace {

// The archive name of a file name that ends as one of an archive's three files do
// (isam/archive_names.h); "" for any other name.
QString ArchiveNameOf(const QString& file) {
    for (const char* ending : {isam::kDataEnding, isam::kLayoutEnding, isam::kLocksEnding}) {
        if (file.endsWith(QLatin1StringView(ending)))
            return file.chopped(static_cast<qsizetype>(std::strlen(ending)));
    }
    return {};
}

// The slot code an archive name holds; "" for a name of no slot.
QString SlotOf(const QString& name) {
    const core::ArchiveKind* kind = core::FindArchiveKind(name);
    if (kind == nullptr) return {};
    if (kind->scope == core::ArchiveScope::Company) return name.left(2);
    if (kind->scope == core::ArchiveScope::Year) return name.mid(4, 2);
    return {};
}

}  // namespace

QMap<QString, QStringList> SlotArchivesOnDisk() {
    // Every kind of entry counts: whatever stands at an archive's name is judged.
    const QDir folder(core::gDataDir);
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QMap<QString, QStringList> archives;
    for (const QString& entry : entries) {
        const QString name = ArchiveNameOf(entry);
        const QString code = SlotOf(name);
        if (code.isEmpty()) continue;
        QStringList& ofCode = archives[code];
        if (!ofCode.contains(core::gDataDir + name)) ofCode << core::gDataDir + name;
    }
    return archives;
}

QStringList SlotArchivesOnDisk(const QString& code) { return SlotArchivesOnDisk().value(code); }

}  // namespace companies
