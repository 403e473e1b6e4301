/*
 * Thin forwarding layer between the store's QString names and the calls that work on whole
 * archives. Creation, removal, probe and flush go to the core functions; copy, rebuild, checks and
 * replacement go to the isam library, with names turned into UTF-8 std::string. Statuses come back
 * unchanged, so the caller does the checking. No state is kept here.
 */
#include "core/store/whole_archives.h"

#include <QDir>

#include "core/store/archive_access.h"
#include "isam/archive_replace.h"

namespace core::store {
namespace {

// Keeps the order and number of the pairs, so an empty list stays empty, as when ReplaceArchives
// is called without plain files.
std::vector<isam::Replacement> ToLibrary(const std::vector<Replacement>& replacements) {
    std::vector<isam::Replacement> converted;
    converted.reserve(replacements.size());
    for (const Replacement& r : replacements) {
        converted.push_back({r.source.toStdString(), r.target.toStdString()});
    }
    return converted;
}

}  // namespace

namespace detail {
// Not a template, so that CreateByName<R> in the header can pass R's id length and layout without
// the header including archive_access.h.
int CreateByName(const QString& name, int idLength, const char* layout) {
    return core::CreateArchive(name, idLength, layout);
}
}  // namespace detail

int KillByName(const QString& name) { return core::KillArchive(name); }

bool ExistsByName(const QString& name) { return core::ArchiveExists(name); }

int Flush(Archive archive) { return core::FlushArchive(Handle(archive)); }

int CopyArchive(const QString& from, const QString& to) {
    TellFileNames();
    return isam::CopyArchive(from.toStdString(), to.toStdString());
}

int RebuildArchive(const QString& name) {
    TellFileNames();
    return isam::RebuildArchive(name.toStdString());
}

int CheckArchive(const QString& name) {
    TellFileNames();
    return isam::CheckArchive(name.toStdString());
}

int CheckArchiveLayout(const QString& name, int idLength, const char* layout,
                       isam::RecordVisitor* visitor) {
    TellFileNames();
    return isam::CheckArchiveLayout(name.toStdString(), idLength, layout, visitor);
}

// TellFileNames runs before the library gets the names, as in the other calls here that open or
// change archives by name through isam.
int ReplaceArchives(const std::vector<Replacement>& archives, const std::vector<Replacement>& files,
                    Sources sources) {
    TellFileNames();
    return isam::ReplaceArchives(
        ToLibrary(archives), ToLibrary(files),
        sources == Sources::Move ? isam::Sources::Move : isam::Sources::Copy);
}

int TargetsFree(const std::vector<Replacement>& archives) {
    TellFileNames();
    return isam::TargetsFree(ToLibrary(archives));
}

// A relative folder is resolved against the process's current directory, so the answer depends on
// that directory at the time of the call.
bool ReplacementPending(const QString& folder) {
    return isam::ReplacementPending(QDir(folder).absolutePath().toStdString());
}

QString LinkedTarget(const std::vector<Replacement>& archives,
                     const std::vector<Replacement>& files) {
    return QString::fromStdString(isam::LinkedTarget(ToLibrary(archives), ToLibrary(files)));
}

}  // namespace core::store
