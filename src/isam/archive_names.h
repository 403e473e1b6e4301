// Which files of a data folder are the library's to act on: the files of an archive whose name
// is one the program gives its archives. The library knows no bookkeeping rule, so the program
// hands it that rule once (SetArchiveNameRule), before it opens, replaces or settles anything.
//
// Whoever can write the shared folder can put there a file of any name, and a user's own file
// may end as the library's do ("listino.ods.old~", "notes.ISD-journal"). A file is taken for
// the library's only by its whole name: ARCHIVE.ISD, ARCHIVE.ISD-journal, ARCHIVE.ISM or
// ARCHIVE.ISF with ARCHIVE a name of the rule (and, for a replacement, a plain file the
// replacements carry: carried_files.h). A super-journal is named after the first archive of its
// batch (ARCHIVE.ISD-mj...: super_journal_name.h), a replacement's leftovers after the file they
// stand for (FILE.old~, FILE.replace~: replacement_marker.h). Anything else in the folder is
// left as it stands: never settled, renamed, removed or opened, nor a reason to stop an open.
//
//   isam::SetArchiveNameRule([](std::string_view name) { return IsOurs(name); });
//   detail::ArchiveFileOf("2024ABpc.ISD-journal") == detail::ArchiveFile::Journal
//
// Without a rule every name is taken: the library's own tests make archives of any name. The
// program installs its rule before any archive is reached, and so does every test fixture that
// runs the program's code.
#pragma once

#include <string_view>

namespace isam {

// The endings of an archive's files after the archive's name, the one table of them for the
// library and the program alike: NAME.ISD, NAME.ISM, NAME.ISF, and while a create writes the
// layout file NAME.ISM-new; SQLite's journal beside a database (NAME.ISD-journal) and a
// batch's super-journal, named after the database of its host with SQLite's nine digits after
// the mark (NAME.ISD-mjNNNNNN9NN); a replacement's new file beside the one it replaces and
// that one put aside (FILE.replace~, FILE.old~: replacement_marker.h).
inline constexpr char kDataEnding[] = ".ISD";
inline constexpr char kLayoutEnding[] = ".ISM";
inline constexpr char kLocksEnding[] = ".ISF";
inline constexpr char kLayoutTempEnding[] = ".ISM-new";
inline constexpr char kJournalEnding[] = "-journal";
inline constexpr char kSuperJournalMark[] = "-mj";
inline constexpr char kNewEnding[] = ".replace~";
inline constexpr char kOldEnding[] = ".old~";

// True when `archiveName` (no folder, no extension) is a name the program gives an archive.
using ArchiveNameRule = bool (*)(std::string_view archiveName);

// Installs the rule, the same in every thread; nullptr goes back to taking every name.
void SetArchiveNameRule(ArchiveNameRule rule);

namespace detail {

// Whether `archiveName` is an archive's name under the installed rule (never an empty name).
bool IsArchiveName(std::string_view archiveName);

enum class ArchiveFile { None, Data, Journal, Layout, Locks };

// Which file of an archive the file name `fileName` (no folder) is: ARCHIVE.ISD, .ISD-journal,
// .ISM or .ISF with ARCHIVE an archive's name; None for any other name.
ArchiveFile ArchiveFileOf(std::string_view fileName);

// Whether a replacement may rename the file named `fileName`: a file of an archive or a plain
// file the replacements carry.
bool ReplaceableFile(std::string_view fileName);

}  // namespace detail
}  // namespace isam
