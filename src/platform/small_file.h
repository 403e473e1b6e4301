// The small text files the program reads back ("rr" and "vemla.ini" beside the program,
// "www", the backup date and the VAT communication's working lists in the data folder, the
// label layout file the user opens): each opened by the program's one rule of opening
// (isam/open_rule.h) and read only when it is a regular file within the limit its reader
// names (a few KB unless it says otherwise), without waiting on it, so that a pipe, a device or
// a huge file put in its place neither stops the program nor fills the memory. In the shared
// data folder a link or a second name is refused, never followed.
//
//   const platform::SmallFile rr = platform::ReadSmallFile(folder + "rr");
//   if (rr.refused()) ... tell the start's failure ...
//   const QString first = rr.FirstLine();   // "" when missing
//
//   const platform::SmallFile list = platform::ReadFolderFile(data, "SP12024AB.dat", limit);
//   if (list.refused()) Refuse(list.Refusal(path));   // names the file and says why
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "folder/data_folder.h"

namespace platform {

// The most a small file may hold, unless the reader names another limit.
inline constexpr qsizetype kSmallFileLimit = 4096;

struct SmallFile {
    enum class Outcome {
        Read,     // a regular file within the limit: `bytes` holds it
        Missing,  // no such file
        Refused,  // there, but not a regular file, larger than the limit, or unreadable
    };
    // Why a file was refused.
    enum class Reason {
        None,
        Link,        // a symbolic link where the file belongs (a read in the data folder)
        SecondName,  // a file with another name too, a hard link (a read in the data folder)
        NotRegular,  // a pipe, a device, a folder
        TooLarge,    // more than the limit, or more than a real one holds
        Unreadable,  // the disk refused: `error` is the errno
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    Reason reason = Reason::None;
    int error = 0;

    bool read() const { return outcome == Outcome::Read; }
    bool refused() const { return outcome == Outcome::Refused; }
    // The first line as UTF-8 text, without its end ("\n" or "\r\n"); "" unless read.
    QString FirstLine() const;
    // The sentence that tells the user that the file `path` was not read and why, its name
    // quoted as messages quote names (control_characters.h); "" unless refused.
    QString Refusal(const QString& path) const;
};

SmallFile ReadSmallFile(const QString& path, qsizetype limit = kSmallFileLimit);

// As ReadSmallFile, for a file of the shared data folder (or beside the program, which is the
// data folder unless "rr" names another): a link there is refused, not followed, and so is a
// file with a second name; one that a replacement renamed a new file over as it was opened is
// looked for again.
SmallFile ReadDataFolderFile(const QString& path, qsizetype limit);

// As ReadDataFolderFile, for the file `name` of a folder reached through its descriptor: the
// name (a plain name) is looked up in that folder only, a link there refused.
SmallFile ReadFolderFile(const folder::FolderHandle& folder, const std::string& name, qsizetype limit);

}  // namespace platform
