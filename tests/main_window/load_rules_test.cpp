// The rules of the load sequence that stand on their own: the data directory from "rr" and
// the print font check.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/small_file.h"
#include "main_window/load_sequence.h"

namespace main_window {
namespace {

// Builds small "rr" files, pipes, links and folders in temporary program folders and compares what
// DataDirectoryFromRr returns for them, then runs CheckedPrintFont on made-up font lists. Each
// RrCase row passes through RrRule, which writes the row's content to disk and derives the full
// expected path from its last field. The function returns an optional, so the comparisons replace
// an absent value with the word "refused", and a wrong refusal shows up as a readable mismatch.
struct RrCase {
    const char* name;
    const char* content;  // nullptr: no file
    const char* expected;  // "" : the program's folder; not starting with '/': within it
};

class RrRule : public ::testing::TestWithParam<RrCase> {};

TEST_P(RrRule, DataDirectory) {
    const RrCase& c = GetParam();
    QTemporaryDir program;
    const QString own = program.path() + "/";
    if (c.content) {
        // The file object lives only inside this block, so its destructor closes it and puts the
        // bytes on disk before the function under test reads them.
        QFile rr(own + "rr");
        ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
        rr.write(c.content);
    }
    const QString given = QString::fromUtf8(c.expected);
    // With content "dati/aziende", the expected "dati/aziende/" becomes own + "dati/aziende/". An
    // empty expected value leaves own itself, final slash included.
    const QString expected = given.startsWith('/') ? given : own + given;
    // Started from another folder: a relative folder is still the program's.
    QTemporaryDir elsewhere;
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString fromElsewhere = DataDirectoryFromRr(own).value_or("refused");
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is deleted.
    QDir::setCurrent(startedIn);
    EXPECT_EQ(fromElsewhere, expected);
    EXPECT_EQ(DataDirectoryFromRr(own).value_or("refused"), expected);
    EXPECT_EQ(DataDirectoryFromRr(program.path()).value_or("refused"), expected)
        << "folder given without '/'";
}

// The rows fix the parsing rules: "mono" in small letters means the program's folder, while "MONO"
// is an ordinary folder name. A comma ends an unquoted field but is kept between quotes. The
// lambda turns each row's name into the test's name, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, RrRule,
    ::testing::Values(RrCase{"Missing", nullptr, ""}, RrCase{"Empty", "", ""},
                      RrCase{"Mono", "mono\r\n", ""},
                      RrCase{"MonoAfterBlanksAndBeforeAComma", "   mono,altro\r\n", ""},
                      RrCase{"MonoInCapitalsIsAFolder", "MONO\r\n", "MONO/"},
                      RrCase{"RelativeFolder", "dati/aziende\r\n", "dati/aziende/"},
                      RrCase{"Folder", "/srv/vemla/dati/\r\n", "/srv/vemla/dati/"},
                      RrCase{"FolderWithoutFinalSlash", "/srv/vemla/dati", "/srv/vemla/dati/"},
                      RrCase{"QuotedFolder", "\"/srv/vemla/dati/\"\r\n", "/srv/vemla/dati/"},
                      RrCase{"QuotedFolderKeepsItsComma", "\"/srv/a,b/\"\r\n", "/srv/a,b/"},
                      RrCase{"CommaEndsTheField", "/srv/dati/,seconda\r\n", "/srv/dati/"},
                      RrCase{"OnlyTheFirstLine", "/srv/uno/\r\n/srv/due/\r\n", "/srv/uno/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RrRelativeFolder, AFolderAboveTheProgramsIsTakenFromTheProgramsFolder) {
    QTemporaryDir install;
    ASSERT_TRUE(QDir(install.path()).mkdir("bin"));
    const QString own = install.path() + "/bin/";
    QFile rr(own + "rr");
    ASSERT_TRUE(rr.open(QIODevice::WriteOnly));
    // The bytes written end in one backslash before the line end. The expected path shows it
    // turned into the final slash and the ".." resolved against "bin".
    rr.write("../comune/dati\\\r\n");
    // The file object is still in scope at the call below, so without this close the line could
    // still be sitting in its buffer.
    rr.close();
    EXPECT_EQ(DataDirectoryFromRr(own).value_or("refused"), install.path() + "/comune/dati/");
}

// "rr" that is not a small regular file gives no folder, at once: a pipe no one writes, a
// link to an endless device, a file over the limit, a folder. A link to a small file is read.
TEST(RrRefused, APipeADeviceAHugeFileOrAFolderGiveNoFolder) {
    QTemporaryDir program;
    const QString own = program.path() + "/";
    const QByteArray rr = QFile::encodeName(own + "rr");
    // Makes a file of exactly the given size: 11 bytes of valid first line, then filler on the
    // second. Only the size can therefore cause a refusal.
    const auto makeFile = [&](qsizetype size) {
        QFile file(own + "rr");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray line = "/srv/dati/\n";
        line.append(size - line.size(), 'x');
        file.write(line);
    };
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(mkfifo(rr.constData(), 0600), 0); }},
        {"link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", rr.constData()), 0); }},
        {"over the limit", [&] { makeFile(platform::kSmallFileLimit + 1); }},
        {"folder", [&] { ASSERT_TRUE(QDir(own).mkdir("rr")); }},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_FALSE(DataDirectoryFromRr(own).has_value()) << c.name;
        // QFile::remove takes away a file, a pipe or the link itself, and rmdir handles the folder
        // case. The name must be free before the next case makes its own entry.
        ASSERT_TRUE(QFile::remove(own + "rr") || QDir(own).rmdir("rr")) << c.name;
    }
    // Exactly at the limit is still accepted, while one byte more was refused above.
    makeFile(platform::kSmallFileLimit);
    ASSERT_TRUE(QFile::rename(own + "rr", own + "rr-file"));
    ASSERT_EQ(symlink((own + "rr-file").toLocal8Bit().constData(), rr.constData()), 0);
    EXPECT_EQ(DataDirectoryFromRr(own).value_or("refused"), "/srv/dati/")
        << "a link to a file at the limit";
}

TEST(PrintFontCheck, ExactNameThenCourierNewThenNothing) {
    struct Case {
        const char* font;
        QStringList printer;
        const char* expected;
        bool found;
    };
    for (const Case& c : {
             Case{"Arial", {"Arial", "Courier New"}, "Arial", true},
             Case{"arial", {"Arial", "Courier New"}, "Courier New", true},
             Case{"", {"Arial", "Courier New"}, "Courier New", true},
             Case{"Arial", {"DejaVu Sans"}, "Arial", false},
             Case{"", {"DejaVu Sans"}, "", false},
         }) {
        // Starts as the opposite of the expected flag, so a function that never sets it fails the
        // test.
        bool found = !c.found;
        EXPECT_EQ(CheckedPrintFont(c.font, c.printer, &found), c.expected) << c.font;
        EXPECT_EQ(found, c.found) << c.font;
    }
}

}  // namespace
}  // namespace main_window
