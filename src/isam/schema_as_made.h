// The one rule of an archive's schema: its database holds exactly the objects that a create
// of its layout makes (SchemaSql: the table `records` and its key indexes, with what SQLite
// makes beside them - the id's unique index and the table of AUTOINCREMENT counters) and
// nothing else. An archive is the program's only in that shape: every open judges it so
// (Archive::CheckSchema, once per connection while its file is unchanged), as do the check of
// an archive from outside (a restore's, a backup's: CheckOutsideDatabase) and the rebuild, of
// the copy it puts in the archive's place. What another program adds (a trigger, a view, an
// index a database browser makes) runs on no connection of the library (connection_settings.h);
// the rule names it, so that the index rebuild makes the archive anew.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "isam/archive_files.h"

namespace isam::detail {

// kOk when the schema of the main database of `db` is the one a create of `meta` makes;
// kNotAsMade when it is not, the object found noted for `archive` (LastNotAsMade): the first
// object the library does not make (in name order), else the first of its own made
// otherwise, else the first of its own missing; another status when the schema cannot be
// read. The schema's rows are read in one read transaction, the one that loads the
// connection's schema when it is not loaded yet; `cookie`, when given, receives the schema
// cookie of the schema read (SQLite's schema version, which every change of the schema
// changes).
int SchemaAsMade(sqlite3* db, const ArchiveMeta& meta, const std::string& archive,
                 std::uint32_t* cookie = nullptr);

// The schema cookie that the main database file of `db` holds now, read through the
// connection's own file and without a lock, so that it costs no transaction: a connection
// that found the schema as made under that cookie needs not read it again. A commit under way
// may be read half, which differs and only makes the schema read again. False when it cannot
// be read.
bool SchemaCookieOnDisk(sqlite3* db, std::uint32_t& cookie);

}  // namespace isam::detail
