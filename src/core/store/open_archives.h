// One scope for a set of archives: opens them as their open procedures do (the bank, asset,
// withholding and budget archives created when missing; every open checked with its archive
// and position), and closes what it opened, with its close check, on every way out.
//
//   const store::OpenArchives open({Archive::Counters, Archive::SalesVat, Archive::DocumentLines});
//   if (!open.opened()) return Result::Failed;   // already told; open.failed() names it
//   core::SaveScope save({"iv"}, open.Archives());
//
// - The archives that stay open for the session ("dataz", "civa", "ct", "pc", "pr") are used
//   as they are: never reopened, never closed. So is an archive that an enclosing scope holds
//   open: the inner scope reuses it and leaves it open.
// - The archives open in the order given; the first that fails stops the scope: status()
//   answers its status and failed() names it. Those opened before it are closed at once.
// - An archive whose procedures take other positions names them: {Archive::Agenda, 1291, 1293}.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/store/archive_list.h"

namespace core::store {

// An archive of a scope, with its open and close positions (0: its procedure's).
struct ArchiveUse {
    ArchiveUse(Archive a) : archive(a) {}  // NOLINT: an archive is a use with its positions
    ArchiveUse(Archive a, int open, int close) : archive(a), openPosition(open), closePosition(close) {}
    Archive archive;
    int openPosition = 0;
    int closePosition = 0;
};

class OpenArchives {
public:
    explicit OpenArchives(std::initializer_list<ArchiveUse> archives);
    explicit OpenArchives(const std::vector<ArchiveUse>& archives);
    ~OpenArchives();
    OpenArchives(const OpenArchives&) = delete;
    OpenArchives& operator=(const OpenArchives&) = delete;

    // True when every archive is open.
    bool opened() const { return status_ == 0; }
    // The status of the open that failed (0 when none did).
    int status() const { return status_; }
    // The archive whose open failed.
    std::optional<Archive> failed() const { return failed_; }
    // The scope's archives in the order given, as a save names them (core::SaveScope).
    const std::vector<Archive>& Archives() const { return archives_; }
    // Their handles in that order, as a batch takes them.
    std::vector<std::int32_t> Handles() const;
    // Closes what the scope opened before its end (the destructor then does nothing).
    void Close();

private:
    void Open(const std::vector<ArchiveUse>& archives);
    std::vector<Archive> archives_;
    std::vector<ArchiveUse> opened_;  // what this scope opened (and so closes)
    int status_ = 0;
    std::optional<Archive> failed_;
};

}  // namespace core::store
