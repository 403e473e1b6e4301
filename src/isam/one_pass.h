// A read that passes once over much of an archive (a year's register read whole): while the
// scope lives, the archive's connection keeps at most kOnePassCacheKiB of pages instead of
// kCacheSizeKiB (archive_files.h), and lets go at once of what it held beyond that.
//
//   isam::OnePass pass(salesHandle);
//   ... VmxGet over the whole archive ...
//
// Such a read does not come back to the pages it has passed; without the scope it would fill
// the cache with the whole archive (about 30 MB for a register of 100,000 documents), and the
// connection, kept warm after its close (warm_connections.h), would hold it for the session.
// At the scope's end the connection's own limit is back; the pages it holds are the last few
// the pass read. A handle closed inside the scope is passed over.
#pragma once

#include <cstdint>

namespace isam {

// The page cache of a connection while a OnePass lives, in KiB: SQLite's own default.
inline constexpr int kOnePassCacheKiB = 2000;

class OnePass {
public:
    explicit OnePass(std::int32_t handle);
    ~OnePass();
    OnePass(const OnePass&) = delete;
    OnePass& operator=(const OnePass&) = delete;

private:
    std::int32_t handle_;
};

}  // namespace isam
