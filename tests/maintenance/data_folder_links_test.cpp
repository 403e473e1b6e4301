// The files and folders that the backup, the PDF printer, the start, the catalogue's
// advertisement and the program's end write in the data folder, put there as links by another
// user of the folder (support/fixtures/planted_link.h): each write refuses it, telling the user
// which file is a link (or, for a file that is replaced whole, replaces the link itself), and
// the link's target is left unchanged byte for byte. The other writers' rows are in their own
// subsystems' tests (scanned pages, the telematic file, "des.dat").
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/interrupted_restore.h"
#include "core/store/session_end.h"
#include "core/windows/about_windows.h"
#include "core/windows/startup.h"
#include "isam/isam.h"
#include "maintenance/backup.h"
#include "platform/print_document.h"
#include "platform/printers.h"
#include "platform/zip_file.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/planted_link.h"

namespace {

QString RecordBackup(const MessageRecorder& messages) {
    maintenance::BackupRequest request;
    request.companyName = "ROSSI; touch PWNED #";
    request.year = core::gYear;
    return Told(messages, maintenance::RecordBackup(request));
}

QString PrintOnPdfPrinter(const MessageRecorder& messages) {
    platform::DocumentBuilder builder;
    builder.Start();
    builder.AddLine("Pagina");
    builder.End();
    return Told(messages,
                platform::SendToPrinter(builder.document(), platform::PdfPrinterName()).refusal);
}

// "Non mostrare più in futuro" ticked in the catalogue's advertisement.
QString SwitchInformationOff(const MessageRecorder& messages) {
    core::INFO5 info;
    info.Check1->setChecked(true);
    info.command1->click();
    return Told(messages);
}

TEST(DataFolderLinksTest, EveryWriteOfTheDataFolderLeavesALinksTargetAsItWas) {
    DataDirFixture data;
    data.OpenSession("AB");
    const QString year = core::gYear;
    const PlantedLink rows[] = {
        {core::gDataDir + year + "AB--.isx", Planted::LinkToFile, RecordBackup},
        {core::gDataDir + year + "ABBK.DAT", Planted::LinkToFile, RecordBackup},
        // A second name of a file outside at the activity log, a pipe at the last-backup
        // date: not written through, and the backup's answer says what was not recorded. (A
        // log that is none of the program's is told once until it takes an entry again: a row
        // whose log is written stands between the two at the log.)
        {core::gDataDir + year + "AB--.isx", Planted::HardLink, RecordBackup},
        {core::gDataDir + year + "ABBK.DAT", Planted::Pipe, RecordBackup},
        {core::gDataDir + year + "AB--.isx", Planted::HardLink,
         [](const MessageRecorder& m) {
             core::WriteArchiveErrorLog();
             return Told(m);
         }},
        {core::gDataDir + "Temp", Planted::LinkToFolder, PrintOnPdfPrinter},
        {core::gDataDir + "Temp", Planted::LinkToFolder,
         [](const MessageRecorder& m) {
             core::CreateDataFolders();
             return Told(m);
         }},
        {core::gDataDir + "Backup.zip", Planted::LinkToFile,
         [](const MessageRecorder& m) {
             EXPECT_TRUE(
                 platform::WriteZip((core::gDataDir + "Backup.zip").toStdString(), {}).ok());
             return Told(m);
         },
         true},
        {core::InformationSwitchPath(), Planted::LinkToFile, SwitchInformationOff},
        {core::InformationSwitchPath(), Planted::Dangling, SwitchInformationOff},
        // The end of the program: the session's archives closed, then "www" written (last:
        // the session is closed after it).
        {core::gDataDir + "www", Planted::LinkToFile,
         [](const MessageRecorder& m) {
             EXPECT_FALSE(core::store::CloseSessionArchives());
             return Told(m);
         }},
    };
    for (const PlantedLink& row : rows) ExpectLinkTargetKept(row);
}

// A file or a pipe at "Temp", where the PDF printer writes and which the start makes: each
// tells it, naming "Temp", what stands there and what to do, and leaves it as it stands.
TEST(DataFolderLinksTest, AFileOrAPipeAtTempIsToldWithWhatToDo) {
    DataDirFixture data;
    const QString temp = core::gDataDir + "Temp";
    const struct {
        mode_t type;
        QString what;
    } planted[] = {{S_IFREG, "un file"}, {S_IFIFO, "una pipe"}};
    const std::function<QString(const MessageRecorder&)> writers[] = {
        PrintOnPdfPrinter, [](const MessageRecorder& m) {
            core::CreateDataFolders();
            return Told(m);
        }};
    for (const auto& p : planted) {
        for (const auto& write : writers) {
            SCOPED_TRACE(p.what.toStdString());
            ASSERT_TRUE(PlantInPlaceOfFolder(temp, p.type));
            MessageRecorder messages;
            EXPECT_EQ(write(messages), "Al posto della cartella " + temp + " c'è " + p.what +
                                           ": il programma non ha scritto nulla. Spostare " +
                                           temp + " fuori dalla cartella dei dati e riprovare");
            EXPECT_EQ(TypeAt(temp), p.type);
            QFile::remove(temp);
        }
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
