// The settings that every connection of the library takes on an archive's database - a file
// of a shared folder, which anyone who can write there can change with another program: nothing
// of the file's own schema runs on it. Its triggers and views are off (a write fires no trigger
// the file holds; a statement that would read a view fails), its schema is untrusted (no
// function with side effects is called from it) and the connection is defensive (no writable
// schema, no journal turned off by a statement): SQLite's own advice for database files that
// others can write. The settings are the connection's, so they hold for every database
// attached to it (a batch's archives, a rebuild's source) as for its main one.
//
//   if (sqlite3_open_v2(path, &db, flags, vfs) == SQLITE_OK) DistrustSchema(db);
#pragma once

#include <sqlite3.h>

namespace isam::detail {

void DistrustSchema(sqlite3* db);

}  // namespace isam::detail
