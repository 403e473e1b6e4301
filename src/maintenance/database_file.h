// A database of the data folder as its file stands, looked at by the backup before it holds the
// archive (an open and close of another descriptor on a database held would let go of this
// process's locks on it): the size SQLite takes it to be, which is the room its copy takes and
// the bytes the zip stores (isam/database_header.h); its change counter, which every commit of
// SQLite moves on; and whether its file holds that size.
//
// SQLite writes every page of a database it grows, but the one that holds its file locks' bytes
// (the page at 1 GiB, never written): a file with a hole anywhere else within its stated size
// was extended by something other than SQLite - a file made sparse, or a header stating pages the
// file never held - and is no archive as the program writes one. Its copy would be that size in
// zeros, in the stage and the zip (gigabytes or terabytes for a few bytes of disk), so it is
// refused before anything of it is copied. A file system that cannot tell its holes is taken to
// have none.
//
//   const std::optional<DatabaseFile> database = LookAtDatabase(path);
//   if (database && database->holes) ... refuse it, naming the file
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace maintenance {

struct DatabaseFile {
    std::uint64_t statedBytes = 0;  // the size SQLite takes the database to be
    std::uint32_t counter = 0;      // its change counter
    bool holes = false;             // a part of that size its file does not hold
};

// `path`: the database's file (NAME.ISD), opened by the program's one rule (isam/open_rule.h).
// None when it cannot be opened or read, or holds no database SQLite takes as whole: the
// backup's own open of it then says why.
std::optional<DatabaseFile> LookAtDatabase(const QString& path);

}  // namespace maintenance
