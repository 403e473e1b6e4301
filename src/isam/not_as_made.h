// What an archive's database holds that the library does not make there, as the last
// refusal of this thread found it: a call that answers kNotAsMade - an open, or the check of
// an archive from outside (CheckArchiveLayout, CheckArchiveBytes) - leaves here the first
// object of the database's schema that is not as a create of the archive's layout makes it
// (schema_as_made.h), so that the user is told what stands there and that the index rebuild
// (RebuildArchive) makes the archive anew, its records kept. Its name is the file's text, as
// the file has it: a message cuts it to a readable length and blanks its control characters.
#pragma once

#include <string>

namespace isam {

struct NotAsMade {
    // The object's kind, as SQLite's schema table types it.
    enum class Kind { Table, Index, View, Trigger };
    enum class How {
        Foreign,  // an object the library never makes there (another table, an index, a view,
                  // a trigger - or an object of another kind under one of the library's names)
        Changed,  // one of the library's own objects (the table `records`, a key index), made
                  // otherwise than the library makes it
        Missing,  // one of the library's own objects, not there
    };
    Kind kind = Kind::Table;
    How how = How::Foreign;
    std::string name;     // the object's name
    std::string archive;  // the archive's name (its path without ending); "" for one held as
                          // bytes (archive_in_bytes.h)
};
NotAsMade LastNotAsMade();

namespace detail {

// Notes what the rule found, for the kNotAsMade being answered.
void NoteNotAsMade(NotAsMade found);

}  // namespace detail
}  // namespace isam
