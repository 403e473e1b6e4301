// The check of an archive held as bytes rather than as files of a folder - a backup's copy of
// an archive: its layout file read whole, its database read through a reader or held whole in
// memory - by the check a
// restore makes of an archive it extracted (CheckArchiveLayout: the layout the archive's name
// requires, its database's schema, every record as the library writes it, each shown to the
// visitor), with nothing written and no file opened by a name. SQLite reads the database through
// a read-only VFS of its own that serves the reader's bytes, without locks or journals (a
// temporary file a statement may ask for is the default VFS's, unnamed).
//
//   const isam::ArchiveInBytes archive{layoutText, reader, databaseSize};
//   const int status = isam::CheckArchiveBytes(archive, idLength, layout, &visitor);
//
// The check may run on several threads at once, each on archives of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "isam/isam.h"

namespace isam {

// Reads the bytes from `offset` into `buffer`, at most `size`, their count in `got` (0 at the
// end): false when they cannot be read.
using BytesReader =
    std::function<bool(std::uint64_t offset, void* buffer, std::size_t size, std::size_t& got)>;

struct ArchiveInBytes {
    std::string layoutFile;      // NAME.ISM's bytes
    BytesReader database;        // NAME.ISD's bytes
    std::uint64_t databaseSize = 0;
    // Or NAME.ISD's bytes held whole in memory by the caller for the check (`database` is then
    // not asked): SQLite reads its pages where they stand, without copying them into a cache of
    // its own.
    const unsigned char* inMemory = nullptr;
};

// As CheckArchiveLayout answers of the archive's files: kOk; kBadArchive when the layout file
// is not this layout or the database is not one the library writes (kNotAsMade for its schema,
// LastNotAsMade naming the object, with no archive's name); kBadLayout when `layout` does not
// parse; kDiskError when the reader failed.
int CheckArchiveBytes(const ArchiveInBytes& archive, int idLength, const std::string& layout,
                      RecordVisitor* visitor = nullptr);

}  // namespace isam
