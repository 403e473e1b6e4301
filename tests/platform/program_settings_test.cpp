// The settings file beside the program, read once through the door of the data folder's small
// files: a file there is read whole, anything else is refused naming it, and a name swapped
// between a file and a pipe while it is read never makes the reader wait.
#include "platform/program_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "support/file_and_pipe_swap.h"
#include "support/qt_printers.h"

namespace {

class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programDir = dir.path() + "/";
        path = programDir + "vemla.ini";
    }

    QTemporaryDir dir;
    QString programDir;
    QString path;
};

const char kSettings[] = "[posta]\nassistenza=help@example.org\n[archivi]\npassword=segreta\n";

// What stands at the name instead of a small regular file: refused with the sentence that
// names the file, every key taking its shipped value; a link is not followed, even to a
// settings file.
TEST_F(ProgramSettingsTest, WhatIsNoSmallRegularFileIsRefusedNamingIt) {
    const QByteArray name = QFile::encodeName(path);
    const QString elsewhere = dir.filePath("altrove.ini");
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSettings);
    }
    const struct {
        const char* what;
        std::function<void()> make;
        QString refusal;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(name.constData(), 0600), 0); },
         path + " non è un file ordinario e non viene letto"},
        {"a folder", [&] { ASSERT_EQ(mkdir(name.constData(), 0700), 0); },
         path + " non è un file ordinario e non viene letto"},
        {"a link to a settings file",
         [&] { ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), name.constData()), 0); },
         "Il file " + path +
             " è un collegamento: il programma non legge attraverso un collegamento nella "
             "cartella dei dati"},
        {"a file of 65 KB",
         [&] {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(kSettings);
             ASSERT_TRUE(file.resize(65 * 1024));
         },
         "Il file " + path + " è più grande di quanto il programma vi scriva e non viene letto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const platform::ProgramSettings settings = platform::ReadProgramSettings(programDir);
        EXPECT_EQ(settings.refusal, c.refusal);
        EXPECT_TRUE(settings.values.empty());
        EXPECT_EQ(platform::ProgramSetting(programDir, "posta/assistenza", "a@example.com"),
                  "a@example.com");
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir().rmdir(path) : QFile::remove(path));
    }
    QFile::copy(elsewhere, path);
    const platform::ProgramSettings read = platform::ReadProgramSettings(programDir);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.Value("archivi/password"), "segreta");
    EXPECT_EQ(platform::ReadProgramSettings(dir.filePath("manca/")).refusal, "") << "missing";
}

// Another user swaps the name between a settings file and a pipe no one writes while the
// program reads it, over and over: each read answers the settings whole or the pipe's refusal,
// and none waits. The reads go on until each answer came many times.
TEST_F(ProgramSettingsTest, ANameSwappedBetweenAFileAndAPipeIsReadWholeOrRefusedNeverWaitedOn) {
    const QString pipeRefusal = path + " non è un file ordinario e non viene letto";
    FileAndPipeSwap swap(path.toStdString(), kSettings);
    constexpr int kEach = 200;
    constexpr int kMostReads = 200'000;
    int read = 0;
    int refused = 0;
    for (int reads = 0; reads < kMostReads && (read < kEach || refused < kEach); ++reads) {
        const platform::ProgramSettings settings = platform::ReadProgramSettings(programDir);
        if (settings.refusal.isEmpty()) {
            ++read;
            ASSERT_EQ(settings.Value("posta/assistenza"), "help@example.org");
            ASSERT_EQ(settings.Value("archivi/password"), "segreta");
        } else {
            ++refused;
            ASSERT_EQ(settings.refusal, pipeRefusal);
            ASSERT_TRUE(settings.values.empty());
        }
    }
    EXPECT_GE(read, kEach);
    EXPECT_GE(refused, kEach);
    EXPECT_FALSE(swap.failed());
}

}  // namespace
