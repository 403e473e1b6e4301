// The scanner's, the disc writer's, the print server's and the zip files' libraries are loaded
// on first use: a machine without one has the function unavailable (no source, no writer, no
// system printer, no zip) and the rest of the program works; once the library is there again
// it is loaded.
#include "platform/optional_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/cups_job.h"
#include "platform/disc_writer.h"
#include "platform/printers.h"
#include "platform/scanner.h"
#include "platform/zip_file.h"
#include "support/qt_printers.h"

namespace platform {
namespace {

const QStringList kMissing = {"libvemla-not-installed.so.1"};

class OptionalLibraryTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (OptionalLibrary library : {OptionalLibrary::Scanner, OptionalLibrary::DiscWriter,
                                        OptionalLibrary::PrintServer, OptionalLibrary::Zip}) {
            SetOptionalLibraryFiles(library, {});
        }
    }
};

TEST_F(OptionalLibraryTest, AMissingLibraryLeavesItsFunctionUnavailable) {
    SetOptionalLibraryFiles(OptionalLibrary::Scanner, kMissing);
    EXPECT_FALSE(ScannerAvailable());
    EXPECT_TRUE(ScannerSources().isEmpty());
    QImage image;
    EXPECT_NE(AcquireImage(image), kScanGood);

    SetOptionalLibraryFiles(OptionalLibrary::DiscWriter, kMissing);
    EXPECT_FALSE(DiscWriterAvailable());
    const std::unique_ptr<DiscWriter> writer = MakeLibburnWriter({"stdio:/tmp/disc.iso"}, false);
    EXPECT_TRUE(writer->Devices().empty());
    EXPECT_FALSE(writer->ChooseDevice(0));

    SetOptionalLibraryFiles(OptionalLibrary::PrintServer, kMissing);
    EXPECT_TRUE(CupsPrinters().names.isEmpty());
    EXPECT_EQ(PrinterNames(), QStringList({PdfPrinterName()}));
    EXPECT_EQ(QueryCupsJob(1), CupsJobState::Unknown);
    EXPECT_EQ(SubmitCupsJob("Ufficio", "%PDF", "Vemla", {}).result, CupsJob::NoSuchQueue);

    // The libraries of the system once more.
    TearDown();
    EXPECT_TRUE(ScannerAvailable());
    EXPECT_TRUE(DiscWriterAvailable());
    EXPECT_EQ(MakeLibburnWriter({"stdio:/tmp/disc.iso"}, false)->Devices().size(), 1u);
}

TEST_F(OptionalLibraryTest, WithoutLibzipNoZipIsWrittenOrReadAndTheBackupSaysWhy) {
    QTemporaryDir dir;
    const std::string zip = dir.filePath("Backup.zip").toStdString();
    ZipInput input;
    input.entryName = "2024ABpc.ISM";
    input.path = dir.filePath("2024ABpc.ISM").toStdString();
    QFile file(QString::fromStdString(input.path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("archivio");
    file.close();

    SetOptionalLibraryFiles(OptionalLibrary::Zip, kMissing);
    EXPECT_EQ(WriteZip(zip, {input}).failure, ZipFailure::Library);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(zip)));
    EXPECT_FALSE(MissingLibraryMessage(OptionalLibrary::Zip).isEmpty());

    TearDown();
    ASSERT_TRUE(WriteZip(zip, {input}).ok());
    SetOptionalLibraryFiles(OptionalLibrary::Zip, kMissing);
    ZipReader reader;
    EXPECT_FALSE(reader.Open(zip));

    TearDown();
    ASSERT_TRUE(reader.Open(zip));
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_EQ(reader.entries()[0].name, "2024ABpc.ISM");
}

}  // namespace
}  // namespace platform
