/*
 * Passes the calls on to the library's read snapshot, turning archive names from QString into
 * UTF-8 and back. Open comes first, since Size and Read pick an archive by its place in the list
 * given to it: after Open({a, b}), index 1 is b.
 */
#include "core/store/archive_bytes.h"

#include "core/store/archive_access.h"
#include "isam/isam.h"
#include "isam/read_snapshot.h"

namespace core::store {

ArchiveBytes::ArchiveBytes() : snapshot_(std::make_unique<isam::ReadSnapshot>()) {}

// Defined here because the unique_ptr needs the whole ReadSnapshot type to delete it, and the
// header only declares that type.
ArchiveBytes::~ArchiveBytes() = default;

int ArchiveBytes::Open(const std::vector<QString>& names, Hold hold, int waitMs) {
    TellFileNames();
    std::vector<std::string> library;
    library.reserve(names.size());
    for (const QString& name : names) library.push_back(name.toStdString());
    return snapshot_->Open(library, waitMs,
                           hold == Hold::AsWriter ? isam::ReadSnapshot::Hold::AsWriter
                                                  : isam::ReadSnapshot::Hold::Reading);
}

void ArchiveBytes::Close() { snapshot_->Close(); }

QString ArchiveBytes::FailedArchive() const {
    return QString::fromStdString(snapshot_->failedName());
}

QString ArchiveBytes::BusyArchive() const { return QString::fromStdString(snapshot_->busyName()); }

std::uint64_t ArchiveBytes::Size(std::size_t i) const { return snapshot_->DataSize(i); }

// The answer tells only kOk from failure; the number of bytes read is in got.
bool ArchiveBytes::Read(std::size_t i, std::uint64_t offset, void* buffer, std::size_t size,
                        std::size_t& got) {
    return snapshot_->ReadData(i, offset, buffer, size, got) == isam::kOk;
}

}  // namespace core::store
