// The files and folders that the backup, the PDF printer and the start write in the data
// folder, put there as links by another user of the folder: each write refuses it, telling the user
// which file is a link (or, for a file that is replaced whole, replaces the link itself), and the
// link's target is left unchanged byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/interrupted_restore.h"
#include "core/windows/startup.h"
#include "isam/isam.h"
#include "maintenance/backup.h"
#include "platform/print_document.h"
#include "platform/printers.h"
#include "platform/zip_file.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

enum class Planted { LinkToFile, LinkToFolder, Dangling };

// What the user is told: the messages shown, then the writer's own answer.
QString Told(const MessageRecorder& messages, const QString& answer = {}) {
    QStringList texts;
    for (const QString& text : messages.texts()) texts << text;
    if (!answer.isEmpty()) texts << answer;
    return texts.join('\n');
}

QString RecordBackup(const MessageRecorder& messages) {
    maintenance::BackupRequest request;
    request.companyName = "ROSSI; touch PWNED #";
    request.year = core::gYear;
    maintenance::RecordBackup(request, "AB");
    return Told(messages);
}

QString PrintOnPdfPrinter(const MessageRecorder& messages) {
    platform::DocumentBuilder builder;
    builder.Start();
    builder.AddLine("Pagina");
    builder.End();
    return Told(messages,
                platform::SendToPrinter(builder.document(), platform::PdfPrinterName()).refusal);
}

TEST(DataFolderLinksTest, EveryWriteOfTheDataFolderLeavesALinksTargetAsItWas) {
    DataDirFixture data;
    data.OpenSession("AB");
    const QString year = core::gYear;
    struct Case {
        QString name;  // under the data folder
        Planted planted;
        std::function<QString(const MessageRecorder&)> write;  // what the user is told
        bool replacesTheLink = false;  // the link itself is replaced, nothing refused
    };
    const Case cases[] = {
        {year + "AB--.isx", Planted::LinkToFile, RecordBackup},
        {year + "ABBK.DAT", Planted::LinkToFile, RecordBackup},
        {"Temp", Planted::LinkToFolder, PrintOnPdfPrinter},
        {"Temp", Planted::LinkToFolder,
         [](const MessageRecorder& m) {
             core::CreateDataFolders();
             return Told(m);
         }},
        {"Backup.zip", Planted::LinkToFile,
         [](const MessageRecorder& m) {
             EXPECT_TRUE(
                 platform::WriteZip((core::gDataDir + "Backup.zip").toStdString(), {}).ok());
             return Told(m);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QTemporaryDir outside;
        const QString path = core::gDataDir + c.name;
        const QString target = outside.filePath("victim");
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("export PATH=/usr/bin\n");
        victim.close();
        ASSERT_TRUE(QDir(outside.path()).mkdir("folder"));
        QDir(path).removeRecursively();
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).path());
        const QString linked = c.planted == Planted::LinkToFile     ? target
                               : c.planted == Planted::LinkToFolder ? outside.filePath("folder")
                                                                    : outside.filePath("absent");
        ASSERT_TRUE(QFile::link(linked, path));

        MessageRecorder messages;
        const QString told = c.write(messages);

        QFile after(target);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), "export PATH=/usr/bin\n");
        EXPECT_TRUE(QDir(outside.filePath("folder")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outside.filePath("absent")));
        if (c.replacesTheLink) {
            EXPECT_EQ(told, "");
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            EXPECT_TRUE(QFileInfo(path).isFile());
        } else {
            EXPECT_TRUE(told.contains(QDir::toNativeSeparators(QDir::cleanPath(path)) +
                                      " è un collegamento"))
                << told.toStdString();
            EXPECT_TRUE(QFileInfo(path).isSymLink());
        }
        QFile::remove(path);
    }
}

// A start clears what killed restores left in "Temp", never what a linked "Temp" holds.
TEST(DataFolderLinksTest, AStartRemovesNoStagingFolderThroughALinkedTemp) {
    DataDirFixture data;
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(outside.path()).mkpath("ripristino-abc123"));
    QFile kept(outside.filePath("ripristino-abc123/kept"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    QDir(core::gDataDir + "Temp").removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), core::gDataDir + "Temp"));

    EXPECT_EQ(core::store::CompleteInterruptedRestores(core::gDataDir), isam::kOk);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("ripristino-abc123/kept")));
    EXPECT_FALSE(core::store::RestoreStaging(core::gDataDir).valid());
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

}  // namespace
