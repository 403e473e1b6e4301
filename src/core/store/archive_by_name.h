// An archive opened by its file name on a handle of its own, for the scope of a piece of
// work: another year's or another company's archive, or a working copy. The open is checked
// at its position and the archive closed, checked, at the scope's end on every way out:
//
//   const store::ArchiveByName chart(name, kArchiveChart, {962, 963});
//   if (!chart.opened()) return false;   // already reported
//   store::Add(id, entry, chart.handle());
//
// A position of 0 leaves that call unchecked (a probe that only asks whether the archive is
// there). Close(position) closes before the scope's end, checked at another position.
#pragma once

#include <QString>
#include <cstdint>

namespace core::store {

struct OpenClosePositions {
    int open = 0;
    int close = 0;
};

class ArchiveByName {
public:
    ArchiveByName(const QString& name, int archiveNumber, OpenClosePositions at);
    ~ArchiveByName();
    ArchiveByName(const ArchiveByName&) = delete;
    ArchiveByName& operator=(const ArchiveByName&) = delete;

    bool opened() const { return status_ == 0; }
    // The open's status.
    int status() const { return status_; }
    std::int32_t handle() const { return handle_; }
    // Closes now, checked at `position` (0: unchecked); answers the close's status. Nothing
    // is left for the scope's end.
    int Close(int position);

private:
    int archive_;
    int closePosition_;
    int status_;
    std::int32_t handle_ = 0;
    bool open_ = false;
};

}  // namespace core::store
