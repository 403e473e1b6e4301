// Writing the files and folders of the shared data folder, where any user of the office can
// put anything, even while the program writes: every folder on the way is reached through a
// descriptor one part at a time from the data folder (folder/data_folder.h), never through a
// link, and the file is made, opened, renamed or removed relative to its folder's descriptor.
// A file is written only when it is a regular file reached without a link; one written in
// place or appended also only when it has no other name (a hard link). Every file the program
// writes, appends or replaces in the data folder goes through here.
//
// A path under the data folder (SetDataFolder) is reached from it; any other path from the
// folder above its own folder as named (links followed), its own folder not followed.
//
//   const platform::DataWrite done = platform::AppendDataFile(path, line);
//   if (!done.written()) Report(done.Refusal(), ...);   // names the file and says why
//
//   QFile file;
//   const platform::DataWrite opened = platform::OpenDataFile(file, path);  // emptied
//   if (opened.written()) ... write to file ...
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>

#include "folder/data_folder.h"

namespace platform {

// The data folder, asked at each write (the program's core installs it once).
void SetDataFolder(std::function<QString()> folder);

struct DataWrite {
    enum class Outcome {
        Written,       // written (a folder: there, or made)
        Link,          // the file or folder is a symbolic link: nothing written through it
        SecondLink,    // the file has another name too (a hard link): not written in place
        NotRegular,    // a folder, pipe or device where a file belongs, or a file where a
                       // folder belongs: nothing written
        Unreachable,   // the data folder itself cannot be reached (a link, a loop of links,
                       // missing): `path` names it
        TooLarge,      // a file kept within a bound (AppendDataFileWithin) is larger than it:
                       // nothing read or written
        NotAsWritten,  // a file kept within a bound holds something other than its writers'
                       // entries (AppendDataFileWithin): nothing written
        Failed,        // the disk refused: `error` says why
    };
    Outcome outcome = Outcome::Written;
    QString path;
    bool folder = false;  // `path` names a folder
    QString error;
    // A folder refused for what stands at its name (Link, NotRegular): that thing's file type
    // (S_IFLNK, S_IFREG, S_IFIFO, ...), 0 when it was not seen.
    mode_t standing = 0;

    bool written() const { return outcome == Outcome::Written; }
    // Something else stands where the file or folder belongs (a link, a second name, a pipe,
    // a device, a folder, a file the program did not write there): the user is told. (A data
    // folder that cannot be reached is told once, by the start.)
    bool standsInItsPlace() const {
        return outcome == Outcome::Link || outcome == Outcome::SecondLink ||
               outcome == Outcome::NotRegular || outcome == Outcome::TooLarge ||
               outcome == Outcome::NotAsWritten;
    }
    // The sentence that tells the user which file was not written, why, and what to do, its
    // name quoted as messages quote names (platform::ReadableName): a link removed, anything
    // else in the file's place (a second name, a folder, a pipe) moved out of the data folder,
    // and a file of entries its writers did not make (TooLarge, NotAsWritten) moved out and
    // kept, its writers starting it anew; "" when written.
    QString Refusal() const;
    // For a folder in whose place something else stands (a link, a file, a pipe, a device):
    // the words that tell it within a sentence - the folder, what stands there, that nothing
    // was written, and what to do ("al posto della cartella X c'è un file: il programma non
    // ha scritto nulla. Spostare X fuori dalla cartella dei dati e riprovare"); Refusal() says
    // them as a sentence of its own. "" for any other answer.
    QString FolderInTheWay() const;
};

// What stands at a folder's name, by its file type (S_IFREG, S_IFIFO, ...), in the words the
// program names a thing in a folder's way with: "un file", "una pipe", "un dispositivo", "un
// collegamento".
QString StandingThere(mode_t type);

// The data folder, reached: Written, or Unreachable naming it. Without a data folder set,
// Written.
DataWrite ReachDataFolder();

// The folder `path` reached as above, made (with the folders above it) when `make`: Written
// with `folder` open, or why not.
DataWrite ReachFolder(const QString& path, bool make, folder::FolderHandle& folder);

// The folder of the file `path`, reached as every write here reaches it: Written with
// `folder` open, or why not.
DataWrite ReachFolderOf(const QString& path, folder::FolderHandle& folder);

// Opens `file` on `path` for writing, created when missing: emptied, or with every write at
// its end when `append`. Never follows a link, never waits on a pipe, and refuses a file with
// a second name.
DataWrite OpenDataFile(QFile& file, const QString& path, bool append = false);

// Opens `file` on a new file in `folder` (made when missing) that did not exist: the first of
// nameOf(1), nameOf(2), ... up to `attempts` that is free.
DataWrite CreateNewDataFile(QFile& file, const QString& folder,
                            const std::function<QString(int attempt)>& nameOf, int attempts);

// Removes the file `path` (never a folder, never through a link in the folders above it).
DataWrite RemoveDataFile(const QString& path);

// Renames the file `from` to `to`, both in one folder, reached once: whatever holds the name
// `to` is replaced, never followed.
DataWrite RenameDataFile(const QString& from, const QString& to);

// Appends `bytes` to `path`, created when missing.
DataWrite AppendDataFile(const QString& path, const QByteArray& bytes);

// Replaces `path` whole with `bytes`: written and synced under a new name beside it, then
// renamed over it, so that a reader sees the old content or the new one. A link at `path` is
// refused, never followed.
DataWrite ReplaceDataFile(const QString& path, const QByteArray& bytes);

// The length of the entry that begins `from` (bytes of a file kept within a bound, from the
// start of an entry to the end of what is read of the file): > 0 when an entry its writers make
// begins there whole; 0 when `from` ends before such an entry would; -1 when none begins there.
using EntryLength = std::function<qsizetype(QByteArrayView from)>;

// Appends `bytes` (one entry) to `path` as AppendDataFile does, for a file of entries that grows
// for ever (the activity log), keeping it within `most` bytes, and only when the file is made
// wholly of entries `entryAt` takes, one after the other from its start to its end. The file is
// read for that a part at a time (a part larger than a few tens of KB only to hold one entry
// whole), never more than `most` bytes. When the append would carry it past `most`, the file is
// replaced (as ReplaceDataFile replaces, a temporary a killed replacement left beside it removed
// first, platform/left_temporaries.h) by its newest entries, those that begin within its last
// `kept` bytes less bytes.size() (`kept` <= `most`), and `bytes`: the oldest go, none is cut.
// An entry one of them left cut at the file's end, a write that did not finish (a power cut, a
// full disk): the start of an entry `entryAt` takes, with nothing after it but zero bytes (a
// file system that grew the file before its bytes reached the disk), or such zero bytes alone,
// within one part's bytes, is cut off first; an append that fails takes back what it wrote. A
// file its writers never made: one larger than `most` is TooLarge, with nothing of it read; one
// holding anything but their entries (other bytes anywhere) is NotAsWritten; either is left as
// it stands, and nothing is appended. A kill at any step leaves the file as it was or as
// replaced, each whole. Every writer, on any workstation, holds a lock
// on the file from its look at the size to its last write (waited for within the library's busy
// wait, isam::BusyWait(), then Failed), and writes only to the file that then stands at the
// name: no append is ever lost to a replacement.
DataWrite AppendDataFileWithin(const QString& path, const QByteArray& bytes, qint64 most,
                               qint64 kept, const EntryLength& entryAt);

namespace testing {

// Calls `step` before each disk call of a replacement (AppendDataFileWithin's and
// ReplaceDataFile's: 1 the new file's creation, 2 its write, 3 its sync, 4 the rename over the
// file) and once after it (5), until it is set again (empty: none): a test ends the process
// there.
void OnReplacementStep(std::function<void(int step)> step);

}  // namespace testing

// The folder `path`, made (with its parents) when missing.
DataWrite MakeDataFolder(const QString& path);

}  // namespace platform
