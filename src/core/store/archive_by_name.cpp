/*
 * Ties an archive's handle to a scope: the constructor opens it, and Close, called directly or by
 * the destructor, closes it at most once.
 */
#include "core/store/archive_by_name.h"

#include "core/store/archive_access.h"

namespace core::store {

ArchiveByName::ArchiveByName(const QString& name, int archiveNumber, OpenClosePositions at)
    : archive_(archiveNumber), closePosition_(at.close) {
    status_ = OpenArchive(name, handle_);
    if (at.open != 0) CheckStatus(status_, kOpOpen, archive_, at.open);
    open_ = status_ == 0;
}

ArchiveByName::~ArchiveByName() {
    if (open_) Close(closePosition_);
}

int ArchiveByName::Close(int position) {
    if (!open_) return 0;
    // Cleared before the close is tried, so the destructor does not repeat a close that failed.
    open_ = false;
    const int status = CloseArchive(handle_);
    if (position != 0) CheckStatus(status, kOpClose, archive_, position);
    return status;
}

}  // namespace core::store
