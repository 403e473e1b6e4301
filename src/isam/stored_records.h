// The check of a database that comes from outside the library (the staged archive of a
// restore): that it holds what the library's own writes leave, so that every read, write and
// rebuild of the archive works on it as on one the program wrote.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "isam/archive_files.h"
#include "isam/isam.h"

namespace isam::detail {

// The largest insertion counter ("seq", and the table's AUTOINCREMENT counter) an archive
// may hold: half the range, so that the next writes always find a number.
constexpr std::int64_t kMaxRecordCounter = std::int64_t{1} << 62;

// kOk when the database, whose schema is the one of `meta`, is whole and holds only records
// as the library writes them:
// - the text encoding UTF-8;
// - whole as PRAGMA integrity_check finds it, in one pass over the records: PRAGMA
//   quick_check (pages, b-trees, their order, NOT NULL), and every index (the id's, each
//   key's) holding exactly the entries of the table's records, read in the index's order,
//   the id's without a key twice;
// - each id a non-empty text of at most meta.idLength characters;
// - each id and text valid UTF-8;
// - each field's value of the field's type (StoredAsWritten), an indexed field of at most
//   its index's length in characters (the write's own rule: FieldBeyondIndex, WithinLength),
//   and its key column the key IndexKey gives its text
//   (the visitor, when given, told of the first id or value that is not as written:
//   RecordVisitor::NotAsWritten);
// - each record's seq and the table's AUTOINCREMENT counter within 1..kMaxRecordCounter,
//   the counter not below the highest seq;
// - with `visitor`, each record visited (its values as a read decodes them) and kept.
// kBadArchive when it does not; another status when the database cannot be read.
int CheckStoredRecords(sqlite3* db, const ArchiveMeta& meta, RecordVisitor* visitor);

// The whole check of a database from outside, in one pass over its records: its schema exactly
// the one a create of `meta` makes (SchemaAsMade: kNotAsMade, noted for `archive`, when it is
// not), then CheckStoredRecords. An error of the disk met while reading fails the check with
// its status.
int CheckOutsideDatabase(sqlite3* db, const ArchiveMeta& meta, RecordVisitor* visitor,
                         const std::string& archive);

}  // namespace isam::detail
