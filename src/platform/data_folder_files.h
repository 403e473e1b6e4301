// Writing the files and folders of the shared data folder, where any user of the office can
// put anything: a file is written only when it is a regular file reached without following a
// link, and a folder of the program's is used only when it is a folder and not a link. Every
// file the program writes, appends or replaces in the data folder goes through here.
//
//   const platform::DataWrite done = platform::AppendDataFile(path, line);
//   if (!done.written()) Report(done.Refusal(), ...);   // names the file and says why
//
//   QFile file;
//   const platform::DataWrite opened = platform::OpenDataFile(file, path);  // emptied
//   if (opened.written()) ... write to file ...
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

struct DataWrite {
    enum class Outcome {
        Written,     // written (a folder: there, or made)
        Link,        // the file or folder is a symbolic link: nothing written through it
        NotRegular,  // a folder, pipe or device where a file belongs, or a file where a
                     // folder belongs: nothing written
        Failed,      // the disk refused: `error` says why
    };
    Outcome outcome = Outcome::Written;
    QString path;
    bool folder = false;  // `path` names a folder
    QString error;

    bool written() const { return outcome == Outcome::Written; }
    // The sentence that tells the user which file was not written and why; "" when written.
    QString Refusal() const;
};

// Opens `file` on `path` for writing, created when missing: emptied, or with every write at
// its end when `append`. Never follows a link and never waits on a pipe.
DataWrite OpenDataFile(QFile& file, const QString& path, bool append = false);

// Appends `bytes` to `path`, created when missing.
DataWrite AppendDataFile(const QString& path, const QByteArray& bytes);

// Replaces `path` whole with `bytes`: written and synced under a new name beside it, then
// renamed over it, so that a reader sees the old content or the new one. A link at `path` is
// refused, never followed.
DataWrite ReplaceDataFile(const QString& path, const QByteArray& bytes);

// The folder `path`, made (with its parents) when missing.
DataWrite MakeDataFolder(const QString& path);

}  // namespace platform
