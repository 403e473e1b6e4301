// The store's table of archives: for each, how it is named, opened and closed (the one place
// that knows it: store::OpenArchives and the session close use it).
#pragma once

#include <QString>
#include <cstdint>

#include "core/archive_catalogue.h"
#include "core/store/archive_list.h"

namespace core::store::detail {

struct ArchiveEntry {
    Archive archive;
    int number;
    ArchiveScope scope;  // how its name is built, with `suffix` (core/archive_catalogue.h)
    const char* suffix;
    int openPosition;   // 0 for the session archives, opened elsewhere
    int closePosition;
    // Run before the open: the creation of the archives that are missing.
    void (*prepare)();
    // For an archive created when its open finds it missing ("bp"): the creation and its
    // status-check position; the open that follows is not checked.
    int (*createMissing)(const QString& name);
    int createPosition;
};

const ArchiveEntry& Entry(Archive archive);

// The session's handle of the archive as it stands: what its opens set and its closes close.
// store::Handle (session_archives.cpp) opens an archive of the session left closed first.
std::int32_t& Slot(Archive archive);

// Opens the archive on its session handle with its checks; answers the open's status.
int OpenWithChecks(Archive archive, int openPosition);
// Closes it with its check; answers the close's status.
int CloseWithCheck(Archive archive, int closePosition);

}  // namespace core::store::detail
