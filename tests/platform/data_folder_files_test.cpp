// The writes of the data folder's files and folders over what another user may have put at
// their names: links (to a file, to a folder, dangling), a second name of a file outside, a
// pipe, a folder, a file; and at the folders above them.
#include "platform/data_folder_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "isam/wait_budget.h"
#include "platform/control_characters.h"
#include "platform/small_file.h"
#include "support/child_process.h"

namespace {

using Outcome = platform::DataWrite::Outcome;

enum class Planted { Nothing, File, LinkToFile, LinkToFolder, Dangling, HardLink, Pipe, Folder };

QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

struct Operation {
    const char* name;
    std::function<platform::DataWrite(const QString&)> run;
};

const Operation kAppend{"append",
                        [](const QString& path) { return platform::AppendDataFile(path, "new"); }};
const Operation kReplace{
    "replace", [](const QString& path) { return platform::ReplaceDataFile(path, "new"); }};
const Operation kOpen{"open", [](const QString& path) {
                          QFile file;
                          platform::DataWrite done = platform::OpenDataFile(file, path);
                          if (done.written() && file.write("new") != 3)
                              done.outcome = Outcome::Failed;
                          return done;
                      }};
const Operation kFolder{"folder",
                        [](const QString& path) { return platform::MakeDataFolder(path); }};

// A file of lines "line ...\n": each is an entry.
qsizetype LineAt(QByteArrayView from) {
    constexpr QByteArrayView kStart = "line ";
    if (!kStart.startsWith(from.first(std::min(from.size(), kStart.size())))) return -1;
    const qsizetype end = from.indexOf('\n');
    return end < 0 ? 0 : end + 1;
}
const Operation kBoundedAppend{"bounded append", [](const QString& path) {
                                   return platform::AppendDataFileWithin(path, "new", 100, 50,
                                                                         LineAt);
                               }};

TEST(DataFolderFilesTest, EachWriteRefusesALinkOrAWrongKindAndLeavesTheTargetUntouched) {
    struct Case {
        const Operation& operation;
        Planted planted;
        Outcome outcome;
        QByteArray written;  // the file's content afterwards ("" for a folder)
    };
    std::vector<Case> cases = {
        {kReplace, Planted::Nothing, Outcome::Written, "new"},
        {kReplace, Planted::File, Outcome::Written, "new"},
        {kReplace, Planted::LinkToFile, Outcome::Link, {}},
        {kReplace, Planted::Dangling, Outcome::Link, {}},
        {kReplace, Planted::HardLink, Outcome::Written, "new"},  // the name replaced
        {kReplace, Planted::Pipe, Outcome::NotRegular, {}},
        {kReplace, Planted::Folder, Outcome::NotRegular, {}},
        {kOpen, Planted::Nothing, Outcome::Written, "new"},
        {kOpen, Planted::File, Outcome::Written, "new"},
        {kOpen, Planted::LinkToFile, Outcome::Link, {}},
        {kOpen, Planted::Dangling, Outcome::Link, {}},
        {kOpen, Planted::HardLink, Outcome::SecondLink, {}},
        {kOpen, Planted::Pipe, Outcome::NotRegular, {}},
        {kOpen, Planted::Folder, Outcome::NotRegular, {}},
        {kFolder, Planted::Nothing, Outcome::Written, {}},
        {kFolder, Planted::Folder, Outcome::Written, {}},
        {kFolder, Planted::LinkToFolder, Outcome::Link, {}},
        {kFolder, Planted::Dangling, Outcome::Link, {}},
        {kFolder, Planted::File, Outcome::NotRegular, {}},
        {kFolder, Planted::Pipe, Outcome::NotRegular, {}},
    };
    // An append, bounded or not, answers alike.
    for (const Operation* append : {&kAppend, &kBoundedAppend}) {
        for (const Case& c : std::initializer_list<Case>{
                 {*append, Planted::Nothing, Outcome::Written, "new"},
                 {*append, Planted::File, Outcome::Written, "line 00\nnew"},
                 {*append, Planted::LinkToFile, Outcome::Link, {}},
                 {*append, Planted::Dangling, Outcome::Link, {}},
                 {*append, Planted::HardLink, Outcome::SecondLink, {}},
                 {*append, Planted::Pipe, Outcome::NotRegular, {}},
                 {*append, Planted::Folder, Outcome::NotRegular, {}},
             })
            cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation.name) + " over planted " +
                     std::to_string(static_cast<int>(c.planted)));
        QTemporaryDir data, outside;
        const QString path = data.filePath("Temp");
        const QString target = outside.filePath("victim");
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("kept\n");
        victim.close();
        ASSERT_TRUE(QDir(outside.path()).mkdir("folder"));
        switch (c.planted) {
            case Planted::Nothing:
                break;
            case Planted::File: {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("line 00\n");
                break;
            }
            case Planted::LinkToFile:
                ASSERT_TRUE(QFile::link(target, path));
                break;
            case Planted::LinkToFolder:
                ASSERT_TRUE(QFile::link(outside.filePath("folder"), path));
                break;
            case Planted::Dangling:
                ASSERT_TRUE(QFile::link(outside.filePath("absent"), path));
                break;
            case Planted::HardLink:
                ASSERT_EQ(link(QFile::encodeName(target).constData(),
                               QFile::encodeName(path).constData()),
                          0);
                break;
            case Planted::Pipe:
                ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                break;
            case Planted::Folder:
                ASSERT_TRUE(QDir(data.path()).mkdir("Temp"));
                break;
        }

        const platform::DataWrite done = c.operation.run(path);  // a pipe never waits a reader

        EXPECT_EQ(done.outcome, c.outcome);
        EXPECT_EQ(done.path, path);
        EXPECT_EQ(Content(target), "kept\n");
        EXPECT_FALSE(QFileInfo::exists(outside.filePath("absent")));
        EXPECT_TRUE(QDir(outside.filePath("folder")).isEmpty());
        // Nothing is left beside: no temporary file of a replacement.
        EXPECT_EQ(
            QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"Temp"});
        if (!c.written.isEmpty()) {
            EXPECT_EQ(Content(path), c.written);
        }
        if (c.operation.name == kFolder.name && c.outcome == Outcome::Written) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        }
        // A link is left as it was; the refusal names the file (or folder) and says why.
        if (c.outcome == Outcome::Link) {
            EXPECT_TRUE(QFileInfo(path).isSymLink());
            EXPECT_TRUE(done.Refusal().contains(path + " è un collegamento"))
                << done.Refusal().toStdString();
        }
        if (c.outcome == Outcome::SecondLink) {
            EXPECT_TRUE(done.Refusal().contains(path + " ha anche un altro nome"))
                << done.Refusal().toStdString();
        }
        if (c.outcome == Outcome::Written) {
            EXPECT_EQ(done.Refusal(), "");
        }
    }
}

// A file below a folder of the data folder that is a link, or a loop of links, is refused
// naming that folder, and nothing reaches the link's target; a data folder that cannot be
// reached is named as such.
TEST(DataFolderFilesTest, AWriteUnderALinkedFolderIsRefusedNamingTheFolder) {
    QTemporaryDir data, outside;
    platform::SetDataFolder([&] { return data.path() + "/"; });
    ASSERT_TRUE(QFile::link(outside.path(), data.filePath("Immagini")));
    ASSERT_TRUE(QFile::link(data.filePath("Temp"), data.filePath("Temp")));
    struct Case {
        QString path;
        const Operation& operation;
        QString named;  // the folder refused
    };
    const Case cases[] = {
        {data.filePath("Immagini/2026/page.jpg"), kReplace, data.filePath("Immagini")},
        {data.filePath("Immagini/2026"), kFolder, data.filePath("Immagini")},
        {data.filePath("Immagini/page.jpg"), kOpen, data.filePath("Immagini")},
        {data.filePath("Temp/Stampa.pdf"), kAppend, data.filePath("Temp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const platform::DataWrite done = c.operation.run(c.path);
        EXPECT_EQ(done.outcome, Outcome::Link);
        EXPECT_TRUE(done.folder);
        EXPECT_EQ(done.path, c.named);
        EXPECT_TRUE(done.Refusal().startsWith("La cartella " + c.named + " è un collegamento"))
            << done.Refusal().toStdString();
    }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());

    const QString loop = data.filePath("loop");
    ASSERT_TRUE(QFile::link(loop, loop));
    platform::SetDataFolder([&] { return loop + "/"; });
    const platform::DataWrite reached = platform::ReachDataFolder();
    EXPECT_EQ(reached.outcome, Outcome::Unreachable);
    EXPECT_EQ(reached.Refusal(), "La cartella dei dati " + loop +
                                     " non è raggiungibile (manca, oppure è un collegamento)");
    EXPECT_EQ(platform::AppendDataFile(loop + "/2026AB--.isx", "x").outcome, Outcome::Unreachable);
    platform::SetDataFolder({});
}

// Another workstation removes the file again and again (a restore putting its own in place)
// while appends go on: a file removed as it is opened is opened again, never told as a file
// with a second name.
TEST(DataFolderFilesTest, AFileRemovedAsAnAppendOpensItIsNeverToldAsASecondName) {
    QTemporaryDir data;
    const QString path = data.filePath("2026AB--.isx");
    const QByteArray encoded = QFile::encodeName(path);
    std::atomic<bool> stop{false};
    std::thread remover([&] {
        while (!stop) unlink(encoded.constData());
    });
    int written = 0, secondName = 0;
    for (int append = 0; append < 20000; ++append) {
        const platform::DataWrite done = platform::AppendDataFile(path, "x");
        written += done.written() ? 1 : 0;
        secondName += done.outcome == Outcome::SecondLink ? 1 : 0;
    }
    stop = true;
    remover.join();
    EXPECT_EQ(secondName, 0);
    EXPECT_GT(written, 0);
}

// Lines "line NN\n" from `first` to `last`.
QByteArray Lines(int first, int last) {
    QByteArray lines;
    for (int n = first; n <= last; ++n)
        lines += QByteArray("line ") + QByteArray::number(n).rightJustified(2, '0') + '\n';
    return lines;
}

QByteArray Append(const QString& path, int n, qint64 most = 80, qint64 kept = 40) {
    const QByteArray line = Lines(n, n);
    EXPECT_TRUE(platform::AppendDataFileWithin(path, line, most, kept, LineAt).written());
    return line;
}

// A file kept within its bound: appended to up to the bound; past it, its oldest lines go, the
// newest whole lines within what it keeps staying, none cut; the permissions stay.
TEST(DataFolderFilesTest, ABoundedAppendDropsTheOldestWholeLinesPastItsBound) {
    QTemporaryDir data;
    const QString path = data.filePath("2026AB--.isx");
    for (int n = 1; n <= 10; ++n) Append(path, n);  // 8 bytes a line: 80, the bound
    EXPECT_EQ(Content(path), Lines(1, 10));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    Append(path, 11);
    // Kept: the lines that begin within the last 40 bytes less the new line's 8.
    EXPECT_EQ(Content(path), Lines(7, 11));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"2026AB--.isx"});
}

// A file its writers never made is left as it stands and takes no append: one larger than the
// bound (a sparse one of 8 GiB costs the planter nothing) with nothing of it read, one holding
// anything but whole entries, wherever it stands, the append fitting or not.
TEST(DataFolderFilesTest, ABoundedAppendLeavesAFileItsWritersNeverMadeAsItStands) {
    const qint64 most = 80, kept = 40;
    const struct {
        const char* what;
        QByteArray bytes;  // the file's, before it is grown to `size`
        qint64 size;
        Outcome outcome;
    } cases[] = {
        {"sparse, of 8 GiB", {}, qint64(8) << 30, Outcome::TooLarge},
        {"of whole lines, one byte past the bound", Lines(1, 10) + "x", most + 1,
         Outcome::TooLarge},
        {"at the bound, without a line break", QByteArray(most, 'x'), most, Outcome::NotAsWritten},
        {"without a line break, the append fitting", QByteArray(most - 8, 'x'), most - 8,
         Outcome::NotAsWritten},
        {"another line first", "other\n" + Lines(1, 3), 30, Outcome::NotAsWritten},
        {"another line among its lines", Lines(1, 2) + "other\n" + Lines(3, 3), 30,
         Outcome::NotAsWritten},
        {"zero bytes, then its lines", QByteArray(8, '\0') + Lines(1, 3), 32,
         Outcome::NotAsWritten},
        {"its last line cut, then another", Lines(1, 3) + "line" + Lines(4, 4), 36,
         Outcome::NotAsWritten},
        {"empty", {}, 0, Outcome::Written},
        {"its lines, the append fitting", Lines(1, 9), most - 8, Outcome::Written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data;
        const QString path = data.filePath("2026AB--.isx");
        const QByteArray name = QFile::encodeName(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        ASSERT_EQ(truncate(name.constData(), off_t(c.size)), 0);
        struct stat before {};
        ASSERT_EQ(stat(name.constData(), &before), 0);
        bool looked = false;
        const platform::DataWrite done = platform::AppendDataFileWithin(
            path, Lines(11, 11), most, kept, [&](QByteArrayView from) {
                looked = true;
                return LineAt(from);
            });
        EXPECT_EQ(done.outcome, c.outcome);
        if (c.outcome == Outcome::TooLarge) {
            EXPECT_FALSE(looked) << "nothing read";
        }
        struct stat after {};
        ASSERT_EQ(stat(name.constData(), &after), 0);
        if (c.outcome == Outcome::Written) {
            EXPECT_EQ(Content(path), c.bytes + Lines(11, 11));
            continue;
        }
        EXPECT_TRUE(done.standsInItsPlace()) << "the user is told";
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_blocks, before.st_blocks);
        if (c.size <= most) {
            EXPECT_EQ(Content(path), c.bytes.leftJustified(c.size, '\0'));
        }
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"2026AB--.isx"});
    }
}

// An entry its writer left cut at the file's end (a write that did not finish: the start of
// an entry, zero bytes after it or in its place) goes before the append, the file trimmed past
// its bound as ever; zero bytes past one part's worth are no cut entry, and the file is left
// as it stands.
TEST(DataFolderFilesTest, ABoundedAppendCutsOffAnEntryItsWriterLeftCut) {
    const qint64 kept = 40;
    const QByteArray zeros(8, '\0');
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 most;
        Outcome outcome;
        QByteArray after;  // Written
    } cases[] = {
        {"its last line cut", Lines(1, 3) + "line", 80, Outcome::Written, Lines(1, 3) + Lines(11, 11)},
        {"its last line cut, past the bound with the append", Lines(1, 9) + "line 10", 80,
         Outcome::Written, Lines(1, 9) + Lines(11, 11)},
        {"zero bytes after its lines", Lines(1, 3) + zeros, 80, Outcome::Written,
         Lines(1, 3) + Lines(11, 11)},
        {"its last line cut, then zero bytes", Lines(1, 3) + "lin" + zeros, 80, Outcome::Written,
         Lines(1, 3) + Lines(11, 11)},
        {"zero bytes alone, at the bound", QByteArray(80, '\0'), 80, Outcome::Written,
         Lines(11, 11)},
        {"its last line cut, the trim due", Lines(1, 10) + "li", 85, Outcome::Written,
         Lines(7, 11)},
        {"zero bytes past one part", Lines(1, 3) + QByteArray(64 * 1024 + 1, '\0'), 1 << 20,
         Outcome::NotAsWritten, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir data;
        const QString path = data.filePath("2026AB--.isx");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        const platform::DataWrite done =
            platform::AppendDataFileWithin(path, Lines(11, 11), c.most, kept, LineAt);
        EXPECT_EQ(done.outcome, c.outcome);
        EXPECT_EQ(Content(path), c.outcome == Outcome::Written ? c.after : c.bytes);
    }
}

// The look at a file of entries reads it a part at a time, whatever its size: an entry is
// handed to the rule with the part it stands in, never with the whole file.
TEST(DataFolderFilesTest, ABoundedAppendReadsTheFileAPartAtATime) {
    QTemporaryDir data;
    const QString path = data.filePath("2026AB--.isx");
    QByteArray lines;
    while (lines.size() < 4 * 1024 * 1024) lines += Lines(1, 99);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(lines), lines.size());
    }
    qsizetype handed = 0, entries = 0;
    ASSERT_TRUE(platform::AppendDataFileWithin(path, Lines(1, 1), lines.size() + 8,
                                               lines.size(), [&](QByteArrayView from) {
                                                   handed = std::max(handed, from.size());
                                                   const qsizetype length = LineAt(from);
                                                   entries += length > 0 ? 1 : 0;
                                                   return length;
                                               })
                    .written());
    EXPECT_EQ(entries, lines.size() / 8) << "every entry looked at";
    EXPECT_LT(handed, lines.size() / 16);
    EXPECT_EQ(Content(path), lines + Lines(1, 1));
}

// A replacement killed at each of its steps leaves the file as it was or as replaced, whole;
// the temporary a kill left is removed by the next replacement. (In a child process.)
TEST(DataFolderFilesTest, ABoundedAppendKilledAtEachStepLeavesTheFileWhole) {
    int steps = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        QTemporaryDir data;
        const QString path = data.filePath("2026AB--.isx");
        for (int n = 1; n <= 10; ++n) Append(path, n);
        ChildProcess child([&](ChildProcess& self) {
            platform::testing::OnReplacementStep([&](int at) {
                if (at == step) raise(SIGKILL);
            });
            Append(path, 11);
            self.Send(0);
        });
        const bool killed = child.Receive() == ChildProcess::kGone;
        const QByteArray left = Content(path);
        EXPECT_TRUE(left == Lines(1, 10) || left == Lines(7, 11)) << left.toStdString();
        if (!killed) {
            steps = step - 1;
            break;
        }
        // The next append trims what is still past the bound, or appends to the trimmed file,
        // and leaves nothing beside it.
        Append(path, 12);
        EXPECT_EQ(Content(path),
                  left == Lines(1, 10) ? Lines(7, 10) + Lines(12, 12) : Lines(7, 12));
        EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"2026AB--.isx"});
    }
    EXPECT_EQ(steps, 5);
}

// Another writer that holds the file (replacing it) is waited for, and the append goes to the
// file that then stands at the name: none is lost to the replacement.
TEST(DataFolderFilesTest, ABoundedAppendWaitsForAnotherWriterAndWritesToTheFileItLeaves) {
    QTemporaryDir data;
    const QString path = data.filePath("2026AB--.isx");
    const QByteArray encoded = QFile::encodeName(path);
    Append(path, 1);
    ChildProcess child([&](ChildProcess& self) {
        const int fd = open(encoded.constData(), O_RDWR);
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = 1;
        self.Send(fcntl(fd, F_OFD_SETLK, &lock));
        self.Receive();  // the append waits
        QFile replaced(path + ".new~");
        if (replaced.open(QIODevice::WriteOnly)) replaced.write(Lines(2, 2));
        replaced.close();
        self.Send(rename(QFile::encodeName(path + ".new~").constData(), encoded.constData()));
        close(fd);
        self.Receive();
    });
    ASSERT_EQ(child.Receive(), 0);
    int pauses = 0;
    isam::testing::WatchPauses([&](auto) {
        if (pauses++ == 0) {
            child.Send(1);
            EXPECT_EQ(child.Receive(), 0);
        }
    });
    Append(path, 3);
    isam::testing::WatchPauses({});
    child.Send(1);
    EXPECT_GT(pauses, 0) << "the append waited for the other writer";
    EXPECT_EQ(Content(path), Lines(2, 3));
}

TEST(DataFolderFilesTest, AReplacementKeepsThePermissionsOfTheFileItReplaces) {
    QTemporaryDir data;
    const QString path = data.filePath("2026ABBK.DAT");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0664), 0);
    ASSERT_TRUE(platform::ReplaceDataFile(path, "15/12/2026\r\n").written());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(Content(path), "15/12/2026\r\n");
}

TEST(DataFolderFilesTest, AFileOfTheDataFolderIsReadOnlyWhenRegularAndNotALink) {
    QTemporaryDir data;
    QFile file(data.filePath("page.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    QFile big(data.filePath("big.jpg"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(101, 'x'));
    big.close();
    ASSERT_TRUE(QFile::link(data.filePath("page.jpg"), data.filePath("linked.jpg")));
    ASSERT_TRUE(QFile::copy(data.filePath("page.jpg"), data.filePath("shared.jpg")));
    ASSERT_EQ(link(QFile::encodeName(data.filePath("shared.jpg")).constData(),
                   QFile::encodeName(data.filePath("twin.jpg")).constData()),
              0);
    ASSERT_EQ(mkfifo(QFile::encodeName(data.filePath("pipe.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(data.path()).mkdir("folder.jpg"));
    using Outcome = platform::SmallFile::Outcome;
    using Reason = platform::SmallFile::Reason;
    struct Case {
        const char* name;
        Outcome outcome;
        Reason reason;
        const char* told;  // after the file's name
    };
    const folder::FolderHandle folder = folder::FolderHandle::Open(data.path().toStdString());
    ASSERT_TRUE(folder.open());
    for (const Case& c :
         {Case{"page.jpg", Outcome::Read, Reason::None, ""},
          Case{"linked.jpg", Outcome::Refused, Reason::Link,
               " è un collegamento: il programma non legge attraverso un collegamento nella "
               "cartella dei dati"},
          Case{"twin.jpg", Outcome::Refused, Reason::SecondName,
               " ha anche un altro nome (un collegamento fisso): il programma non legge "
               "attraverso un collegamento nella cartella dei dati"},
          Case{"pipe.jpg", Outcome::Refused, Reason::NotRegular,
               " non è un file ordinario e non viene letto"},
          Case{"folder.jpg", Outcome::Refused, Reason::NotRegular,
               " non è un file ordinario e non viene letto"},
          Case{"big.jpg", Outcome::Refused, Reason::TooLarge,
               " è più grande di quanto il programma vi scriva e non viene letto"},
          Case{"absent.jpg", Outcome::Missing, Reason::None, ""}}) {
        SCOPED_TRACE(c.name);
        const QString path = data.filePath(c.name);
        // By its path, and by its name in the folder's descriptor: the same answer.
        for (const platform::SmallFile& read :
             {platform::ReadDataFolderFile(path, 100), platform::ReadFolderFile(folder, c.name, 100)}) {
            EXPECT_EQ(read.outcome, c.outcome);
            EXPECT_EQ(read.reason, c.reason);
            EXPECT_EQ(read.bytes, c.outcome == Outcome::Read ? "jpeg" : "");
            const QString told = read.Refusal(path);
            if (c.outcome == Outcome::Refused) {
                EXPECT_TRUE(told.endsWith(QString::fromUtf8(c.told))) << told.toStdString();
                EXPECT_TRUE(told.contains(platform::ReadableName(path)));
            } else {
                EXPECT_EQ(told, "");
            }
        }
    }
}

}  // namespace
