// The small text files the program reads as it starts ("rr" and "vemla.ini" beside the
// program, "www" and the backup date in the data folder): read only when each is a regular
// file of at most a few KB, without waiting on it, so that a pipe, a device or a huge file put
// in its place neither stops the start nor fills the memory.
//
//   const platform::SmallFile rr = platform::ReadSmallFile(folder + "rr");
//   if (rr.refused()) ... tell the start's failure ...
//   const QString first = rr.FirstLine();   // "" when missing
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The most a small file may hold, unless the reader names another limit.
inline constexpr qsizetype kSmallFileLimit = 4096;

struct SmallFile {
    enum class Outcome {
        Read,     // a regular file within the limit: `bytes` holds it
        Missing,  // no such file
        Refused,  // there, but not a regular file, larger than the limit, or unreadable
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;

    bool read() const { return outcome == Outcome::Read; }
    bool refused() const { return outcome == Outcome::Refused; }
    // The first line as UTF-8 text, without its end ("\n" or "\r\n"); "" unless read.
    QString FirstLine() const;
};

SmallFile ReadSmallFile(const QString& path, qsizetype limit = kSmallFileLimit);

// As ReadSmallFile, for a file of the shared data folder: a link there is refused, not followed.
SmallFile ReadDataFolderFile(const QString& path, qsizetype limit);

}  // namespace platform
