#include "platform/data_folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "isam/isam.h"
#include "isam/look_again.h"
#include "isam/open_rule.h"
#include "isam/wait_budget.h"
#include "platform/control_characters.h"
#include "platform/left_temporaries.h"

namespace platform {
namespace {

std::function<QString()>& DataFolderSource() {
    static std::function<QString()> source;
    return source;
}

DataWrite Answer(DataWrite::Outcome outcome, const QString& path, bool folder = false,
                 int error = 0) {
    return {outcome, path, folder,
            error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString()};
}

// The answer to an open or a creation that failed with `error`.
DataWrite FromErrno(int error, const QString& path, bool folder = false) {
    if (error == ELOOP) return Answer(DataWrite::Outcome::Link, path, folder);
    if (error == EISDIR || error == ENXIO || error == ENOTDIR)
        return Answer(DataWrite::Outcome::NotRegular, path, folder);
    return Answer(DataWrite::Outcome::Failed, path, folder, error);
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

QString Absolute(const QString& path) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

std::string Encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The data folder, absolute and clean; "" when none is set.
QString DataFolderPath() {
    const auto& source = DataFolderSource();
    const QString folder = source ? source() : QString();
    return folder.isEmpty() ? QString() : Absolute(folder);
}

// A file's folder reached, and its name there.
struct Place {
    folder::FolderHandle folder;
    std::string name;
    DataWrite answer;  // Written when the folder is open
};

// Whether `absolute` is the data folder or lies under it.
bool InDataFolder(const QString& absolute) {
    const QString root = DataFolderPath();
    return !root.isEmpty() && (absolute == root || absolute.startsWith(root + QLatin1Char('/')) ||
                               root == QStringLiteral("/"));
}

// A file's folder: under the data folder reached from it; elsewhere (a folder the user chose)
// as named.
Place PlaceOf(const QString& path) {
    Place place;
    const QString absolute = Absolute(path);
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    place.name = Encoded(absolute.mid(slash + 1));
    const QString folder = slash == 0 ? QStringLiteral("/") : absolute.left(slash);
    if (InDataFolder(folder)) {
        place.answer = ReachFolder(folder, false, place.folder);
    } else {
        place.folder = folder::FolderHandle::OpenAsNamed(Encoded(folder));
        place.answer = place.folder.open() ? Answer(DataWrite::Outcome::Written, path, true)
                                           : FromErrno(place.folder.error(), folder, true);
    }
    // The answers name the file as the caller wrote it.
    if (place.answer.written()) place.answer = Answer(DataWrite::Outcome::Written, path);
    return place;
}

// The answer to an open the rule refused (what stands at the name), or that failed.
DataWrite FromChecked(const isam::OpenAnswer& opened, const QString& path) {
    switch (opened.inTheWay) {
        case isam::FileInTheWay::What::None:
            return FromErrno(opened.error, path);
        case isam::FileInTheWay::What::Link:
            return Answer(DataWrite::Outcome::Link, path);
        case isam::FileInTheWay::What::SecondName:
            return Answer(DataWrite::Outcome::SecondLink, path);
        default:
            return Answer(DataWrite::Outcome::NotRegular, path);
    }
}

// `file` takes the open descriptor `fd` (closed on failure).
DataWrite HandOver(QFile& file, int fd, const QString& path, QIODevice::OpenMode mode) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        return Answer(DataWrite::Outcome::Failed, path, false, error);
    }
    file.setFileName(path);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        close(fd);
        return Answer(DataWrite::Outcome::Failed, path);
    }
    return Answer(DataWrite::Outcome::Written, path);
}

std::function<void(int)>& ReplacementStep() {
    static std::function<void(int)> step;
    return step;
}

void Step(int step) {
    if (ReplacementStep()) ReplacementStep()(step);
}

// Replaces the file `name` of `folder` with `bytes`: written and synced under a new name
// beside it that nothing else holds (O_EXCL never follows a link), with the permissions of
// the file it replaces (`existing`, null when there is none) for the other users of the
// folder, then renamed over whatever holds the name by then, a link included, following none.
DataWrite ReplaceIn(const folder::FolderHandle& folder, const std::string& name,
                    const QByteArray& bytes, const struct stat* existing, const QString& path) {
    std::string temp;
    int fd = -1;
    Step(1);
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = name + '.' +
               QByteArray::number(QRandomGenerator::global()->generate(), 36).toStdString() + "~";
        fd = folder.OpenFile(temp, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return FromErrno(errno, path);
    bool written = existing == nullptr || fchmod(fd, existing->st_mode & 07777) == 0;
    if (written) {
        Step(2);
        written = WriteAll(fd, bytes);
    }
    if (written) {
        Step(3);
        written = fsync(fd) == 0;
    }
    int error = written ? 0 : errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        Step(4);
        error = folder.Rename(temp, name);
        written = error == 0;
    }
    if (!written) {
        folder.Unlink(temp);
        return FromErrno(error, path);
    }
    Step(5);
    return Answer(DataWrite::Outcome::Written, path);
}

// How often a bounded append looks again at a file another writer holds or replaced.
constexpr int kLockLooks = 1000;

// Whether the open file `fd` is still the file at `name` in `folder` (no other writer
// replaced or removed it since it was opened).
bool AtItsName(const folder::FolderHandle& folder, const std::string& name, int fd) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && opened.st_nlink > 0 && folder.Stat(name, named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Fills `count` bytes at `into` from `fd` at `offset`; false on a failure (errno set).
bool ReadAt(int fd, qint64 offset, char* into, qsizetype count) {
    qsizetype done = 0;
    while (done < count) {
        const ssize_t n = pread(fd, into + done, std::size_t(count - done), off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // shorter than its size said a moment ago
            return false;
        }
        done += n;
    }
    return true;
}

// The most bytes a bounded append reads at once: a part grows past it only to hold one entry
// whole.
constexpr qint64 kReadPart = 64 * 1024;

// The most bytes of an entry its writer left cut (TornEntryFrom): one entry's, far less than
// the part a bounded append reads at once.
constexpr qint64 kTornMost = kReadPart;

// Whether the file `fd` of `size` bytes, from `from` to its end, is what a write of one entry
// that did not finish leaves there (a power cut, a full disk): the start of an entry `entryAt`
// takes, zero bytes after it or in its place (a file system that grew the file before the
// bytes reached the disk), or zero bytes alone; never more than kTornMost bytes.
bool TornEntryFrom(int fd, qint64 size, qint64 from, const EntryLength& entryAt, bool& read) {
    if (size - from > kTornMost) return false;
    QByteArray tail(qsizetype(size - from), Qt::Uninitialized);
    if (!ReadAt(fd, from, tail.data(), tail.size())) {
        read = false;
        return false;
    }
    qsizetype end = tail.size();
    while (end > 0 && tail[end - 1] == '\0') --end;
    return end == 0 || entryAt(QByteArrayView(tail).first(end)) == 0;
}

// Reads the file `fd` of `size` bytes from its start, a part at a time, handing `entryAt` each
// entry's bytes in turn: whether it is made wholly of entries, from its start to its end, or to
// `tornFrom`, where an entry its writer left cut begins (TornEntryFrom; -1 for none) (`read`
// false, errno set, when a read failed). `keptFrom` is the offset of the first entry that
// begins at `cut` or after it; `size` when none does.
bool WhollyEntries(int fd, qint64 size, qint64 cut, const EntryLength& entryAt, bool& read,
                   qint64& keptFrom, qint64& tornFrom) {
    read = true;
    keptFrom = size;
    tornFrom = -1;
    const auto tornAt = [&](qint64 from) {
        if (!TornEntryFrom(fd, size, from, entryAt, read)) return false;
        tornFrom = from;
        return true;
    };
    QByteArray part;
    qint64 partAt = 0;  // the offset of part's first byte
    for (;;) {
        qsizetype at = 0;
        for (qsizetype length = 0; at < part.size(); at += length) {
            length = entryAt(QByteArrayView(part).sliced(at));
            if (length < 0) return tornAt(partAt + at);
            if (length == 0) break;  // the rest of the entry is in the next part
            if (keptFrom == size && partAt + at >= cut) keptFrom = partAt + at;
        }
        part.remove(0, at);
        partAt += at;
        const qint64 readTo = partAt + part.size();
        // No entry left cut at the file's end, or one its writer left so.
        if (readTo == size) return part.isEmpty() || tornAt(partAt);
        // The next part, at least as large as what is held of an unfinished entry, so that an
        // entry of any length is handed over whole in a few reads.
        const qint64 more = std::min(size - readTo, std::max<qint64>(kReadPart, part.size()));
        const qsizetype held = part.size();
        part.resize(held + qsizetype(more));
        if (!ReadAt(fd, readTo, part.data() + held, qsizetype(more))) {
            read = false;
            return false;
        }
    }
}

// AppendDataFileWithin's work on the file `name`, open as `fd` and locked.
DataWrite AppendOrReplace(const folder::FolderHandle& folder, const std::string& name, int fd,
                          const QByteArray& bytes, qint64 most, qint64 kept,
                          const EntryLength& entryAt, const QString& path) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return Answer(DataWrite::Outcome::Failed, path, false, errno);
    const qint64 size = qint64(info.st_size);
    // Larger than its writers keep it: planted (a sparse file costs the planter nothing), and
    // never read, appended to, trimmed or replaced.
    if (size > most) return Answer(DataWrite::Outcome::TooLarge, path);
    // The entries a trim keeps begin within the last `kept` bytes less the new entry's.
    const qint64 cut = size - std::max<qint64>(0, kept - bytes.size());
    bool read = true;
    qint64 keptFrom = size, tornFrom = -1;
    if (!WhollyEntries(fd, size, cut, entryAt, read, keptFrom, tornFrom)) {
        return read ? Answer(DataWrite::Outcome::NotAsWritten, path)
                    : Answer(DataWrite::Outcome::Failed, path, false, errno);
    }
    // The entry a write that did not finish left cut goes, and the file, then wholly entries,
    // is looked at again.
    if (tornFrom >= 0) {
        if (ftruncate(fd, off_t(tornFrom)) != 0)
            return Answer(DataWrite::Outcome::Failed, path, false, errno);
        return AppendOrReplace(folder, name, fd, bytes, most, kept, entryAt, path);
    }
    if (size + bytes.size() <= most) {
        if (WriteAll(fd, bytes)) return Answer(DataWrite::Outcome::Written, path);
        // What was written of the entry (a full disk) goes with it; where the disk refuses
        // even that, the next append cuts the entry off.
        const int error = errno;
        [[maybe_unused]] const bool undone = ftruncate(fd, off_t(size)) == 0;
        return Answer(DataWrite::Outcome::Failed, path, false, error);
    }
    QByteArray newest(qsizetype(size - keptFrom), Qt::Uninitialized);
    if (!ReadAt(fd, keptFrom, newest.data(), newest.size())) return Answer(DataWrite::Outcome::Failed, path, false, errno);
    RemoveLeftTemporaries(folder, {ReplacedFileTemporaries(name)});
    return ReplaceIn(folder, name, newest + bytes, &info, path);
}

// A name as a refusal shows it: no ending "/"; cut and blanked as every quoted name.
QString Shown(const QString& path) {
    return ReadableName(QDir::toNativeSeparators(QDir::cleanPath(path)));
}

}  // namespace

QString StandingThere(mode_t type) {
    switch (type) {
        case S_IFLNK:
            return QStringLiteral("un collegamento");
        case S_IFREG:
            return QStringLiteral("un file");
        case S_IFIFO:
        case S_IFSOCK:
            return QStringLiteral("una pipe");
        case S_IFCHR:
        case S_IFBLK:
            return QStringLiteral("un dispositivo");
        default:
            return QStringLiteral("qualcosa che non è una cartella");
    }
}

void SetDataFolder(std::function<QString()> folder) { DataFolderSource() = std::move(folder); }

QString DataWrite::FolderInTheWay() const {
    if (!folder) return QString();
    const QString shown = Shown(path);
    if (outcome == Outcome::Link)
        return QStringLiteral(
                   "la cartella %1 è un collegamento: il programma non scrive attraverso un "
                   "collegamento nella cartella dei dati. Eliminare il collegamento e riprovare")
            .arg(shown);
    if (outcome == Outcome::NotRegular)
        return QStringLiteral(
                   "al posto della cartella %1 c'è %2: il programma non ha scritto nulla. "
                   "Spostare %1 fuori dalla cartella dei dati e riprovare")
            .arg(shown, StandingThere(standing));
    return QString();
}

QString DataWrite::Refusal() const {
    const QString shown = Shown(path);
    if (const QString inTheWay = FolderInTheWay(); !inTheWay.isEmpty())
        return inTheWay.at(0).toUpper() + inTheWay.mid(1);
    // What to do with a file of entries its writers did not make (TooLarge, NotAsWritten): they
    // make it anew where it is missing (AppendDataFileWithin).
    const QString startAnew = QStringLiteral(
        ": spostarlo fuori dalla cartella dei dati e conservarlo; il programma ne inizierà uno "
        "nuovo");
    // What to do with anything else in a file's place: nothing of it is removed by the advice.
    const QString throughLink = QStringLiteral(
        ": il programma non scrive attraverso un collegamento nella cartella dei dati");
    const QString moveAway = QStringLiteral("fuori dalla cartella dei dati e riprovare");
    switch (outcome) {
        case Outcome::Written:
            return QString();
        case Outcome::Link:
            // A link holds nothing of its own: removing it loses nothing.
            return QStringLiteral("Il file %1 è un collegamento").arg(shown) + throughLink +
                   QStringLiteral(". Eliminare il collegamento e riprovare");
        case Outcome::SecondLink:
            // Its content may be another file's: moved, it is kept.
            return QStringLiteral("Il file %1 ha anche un altro nome (un collegamento fisso)")
                       .arg(shown) +
                   throughLink + QStringLiteral(". Spostare il file ") + moveAway;
        case Outcome::NotRegular:
            return QStringLiteral("%1 non è un file ordinario e non viene scritto").arg(shown) +
                   QStringLiteral(": spostarlo ") + moveAway;
        case Outcome::TooLarge:
            return QStringLiteral(
                       "Il file %1 è più grande di quanto il programma vi scriva e non viene "
                       "scritto")
                       .arg(shown) +
                   startAnew;
        case Outcome::NotAsWritten:
            return QStringLiteral(
                       "Il file %1 non è nella forma in cui il programma lo scrive e non viene "
                       "scritto")
                       .arg(shown) +
                   startAnew;
        case Outcome::Unreachable:
            return QStringLiteral(
                       "La cartella dei dati %1 non è raggiungibile (manca, oppure è un "
                       "collegamento)")
                .arg(shown);
        case Outcome::Failed:
            if (folder) return QStringLiteral("Impossibile creare la cartella %1").arg(shown);
            return QStringLiteral("Impossibile scrivere il file %1").arg(shown) +
                   (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    }
    return QString();
}

DataWrite ReachDataFolder() {
    const QString root = DataFolderPath();
    if (root.isEmpty()) return Answer(DataWrite::Outcome::Written, root, true);
    folder::FolderHandle folder;
    return ReachFolder(root, false, folder);
}

DataWrite ReachFolder(const QString& path, bool make, folder::FolderHandle& folder) {
    const QString absolute = Absolute(path);
    const QString root = DataFolderPath();
    const bool inside = InDataFolder(absolute);
    if (inside) {
        std::vector<std::string> parts;
        for (const QString& part : absolute.mid(root.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            parts.push_back(Encoded(part));
        folder = folder::FolderHandle::Open(Encoded(root), parts, make);
    } else {
        // Outside the data folder: the folder above it as named, then the folder itself
        // without following a link.
        const QFileInfo info(absolute);
        if (make) QDir().mkpath(info.path());
        folder = info.fileName().isEmpty()
                     ? folder::FolderHandle::OpenAsNamed(Encoded(absolute))
                     : folder::FolderHandle::OpenAsNamed(Encoded(info.path()))
                           .Folder(Encoded(info.fileName()), make);
    }
    if (folder.open()) return Answer(DataWrite::Outcome::Written, path, true);
    const QString failed = QFile::decodeName(QByteArray::fromStdString(folder.failedAt()));
    if (inside && Absolute(failed) == root) return Answer(DataWrite::Outcome::Unreachable, root, true);
    // The folder the caller named is answered as written; a folder above it by its own path.
    DataWrite answer = FromErrno(folder.error(), Absolute(failed) == absolute ? path : failed, true);
    answer.standing = folder.standing();
    return answer;
}

DataWrite ReachFolderOf(const QString& path, folder::FolderHandle& folder) {
    Place place = PlaceOf(path);
    folder = std::move(place.folder);
    return place.answer;
}

DataWrite OpenDataFile(QFile& file, const QString& path, bool append) {
    Place place = PlaceOf(path);
    if (!place.answer.written()) return place.answer;
    // By the program's one rule of opening: never through a link, never waiting on a pipe, only
    // a regular file with one name. One that another workstation removed between the open and
    // the look (no name left) is looked for again, made anew.
    const isam::OpenAnswer checked = isam::OpenByRuleLookingAgain(
        place.folder.fd(), place.name.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : 0));
    if (checked.fd < 0) return FromChecked(checked, path);
    const int fd = checked.fd;
    // Emptied only once it is known to be a regular file of its own.
    if (!append && ftruncate(fd, 0) != 0) {
        const int error = errno;
        close(fd);
        return Answer(DataWrite::Outcome::Failed, path, false, error);
    }
    return HandOver(file, fd, path,
                    append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly);
}

DataWrite CreateNewDataFile(QFile& file, const QString& folder,
                            const std::function<QString(int attempt)>& nameOf, int attempts) {
    folder::FolderHandle handle;
    const DataWrite reached = ReachFolder(folder, true, handle);
    if (!reached.written()) return reached;
    QString path = folder;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const QString name = nameOf(attempt);
        path = QDir(folder).filePath(name);
        const int fd = handle.OpenFile(Encoded(name), O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0) return HandOver(file, fd, path, QIODevice::WriteOnly);
        if (errno != EEXIST) return FromErrno(errno, path);
    }
    return Answer(DataWrite::Outcome::Failed, path, false, EEXIST);
}

DataWrite RemoveDataFile(const QString& path) {
    Place place = PlaceOf(path);
    if (!place.answer.written()) return place.answer;
    const int error = place.folder.Unlink(place.name);
    return error == 0 ? place.answer : FromErrno(error, path);
}

DataWrite RenameDataFile(const QString& from, const QString& to) {
    Place place = PlaceOf(from);
    if (!place.answer.written()) return place.answer;
    const QString absoluteFrom = Absolute(from), absoluteTo = Absolute(to);
    if (QFileInfo(absoluteFrom).path() != QFileInfo(absoluteTo).path())
        return Answer(DataWrite::Outcome::Failed, to, false, EXDEV);
    const int error = place.folder.Rename(place.name, Encoded(QFileInfo(absoluteTo).fileName()));
    return error == 0 ? Answer(DataWrite::Outcome::Written, to) : FromErrno(error, to);
}

DataWrite AppendDataFile(const QString& path, const QByteArray& bytes) {
    QFile file;
    DataWrite done = OpenDataFile(file, path, true);
    if (done.written() && (file.write(bytes) != bytes.size() || !file.flush())) {
        done = Answer(DataWrite::Outcome::Failed, path);
        done.error = file.errorString();
    }
    return done;
}

DataWrite ReplaceDataFile(const QString& path, const QByteArray& bytes) {
    Place place = PlaceOf(path);
    if (!place.answer.written()) return place.answer;
    struct stat info {};
    const bool exists = place.folder.Stat(place.name, info) == 0;
    if (exists && S_ISLNK(info.st_mode)) return Answer(DataWrite::Outcome::Link, path);
    if (exists && !S_ISREG(info.st_mode)) return Answer(DataWrite::Outcome::NotRegular, path);
    return ReplaceIn(place.folder, place.name, bytes, exists ? &info : nullptr, path);
}

DataWrite AppendDataFileWithin(const QString& path, const QByteArray& bytes, qint64 most,
                               qint64 kept, const EntryLength& entryAt) {
    Place place = PlaceOf(path);
    if (!place.answer.written()) return place.answer;
    const isam::WaitBudget wait(isam::BusyWait());
    DataWrite done = Answer(DataWrite::Outcome::Failed, path, false, EAGAIN);
    isam::LookAgain(kLockLooks, [&] {
        const isam::OpenAnswer opened = isam::OpenByRuleLookingAgain(
            place.folder.fd(), place.name.c_str(), O_RDWR | O_CREAT | O_APPEND);
        if (opened.fd < 0) {
            done = FromChecked(opened, path);
            return true;
        }
        const int fd = opened.fd;
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        bool settled = true;
        if (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            // Another writer holds it: looked at again after a pause, within the wait.
            settled = (error != EAGAIN && error != EACCES) || isam::WaitLeft().count() <= 0;
            done = Answer(DataWrite::Outcome::Failed, path, false, error);
        } else if (!AtItsName(place.folder, place.name, fd)) {
            // Replaced or removed by another writer before the lock was had: the file now at
            // the name is opened again.
            settled = false;
        } else {
            done =
                AppendOrReplace(place.folder, place.name, fd, bytes, most, kept, entryAt, path);
        }
        close(fd);  // and the lock with it
        return settled;
    });
    return done;
}

namespace testing {

void OnReplacementStep(std::function<void(int step)> step) { ReplacementStep() = std::move(step); }

}  // namespace testing

DataWrite MakeDataFolder(const QString& path) {
    folder::FolderHandle folder;
    return ReachFolder(path, true, folder);
}

}  // namespace platform
