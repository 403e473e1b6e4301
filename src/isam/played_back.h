// The databases into which this process's SQLite played back a hot journal, until the library
// moves them on.
//
// SQLite rolls a hot journal back wherever it first reads the database: in the open's own
// settings, at a read on a handle already open, or in the library's settling. A database it
// rolled back stands as the dead batch found it, so that a journal of that batch brought back
// later would match it (journal_state.h): the library's open moves such a database on
// (stale_journal.h) whether the journal is still there or SQLite already removed it. The VFS
// notes each database whose hot journal it let SQLite play back; an open takes the note, and
// so does the settling that moves the database on itself, so that it is moved on once.
#pragma once

#include <string>

#include "isam/archive_files.h"

namespace isam::detail {

// Notes the database at `path` (SQLite's name of it): its hot journal is being played back.
void NotePlayedBack(const char* path);

// True, once, when a hot journal of the database `file` (or of the database file at
// `dataPath`) was played back since the last call.
bool TakePlayedBack(const FileId& file);
bool TakePlayedBackAt(const std::string& dataPath);

}  // namespace isam::detail
