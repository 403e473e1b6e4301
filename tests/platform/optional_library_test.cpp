// The scanner's, the disc writer's and the print server's libraries are loaded on first use: a
// machine without one has the function unavailable (no source, no writer, no system printer)
// and the rest of the program works; once the library is there again it is loaded.
#include "platform/optional_library.h"

#include <gtest/gtest.h>

#include "platform/cups_job.h"
#include "platform/disc_writer.h"
#include "platform/printers.h"
#include "platform/scanner.h"
#include "support/qt_printers.h"

namespace platform {
namespace {

const QStringList kMissing = {"libvemla-not-installed.so.1"};

class OptionalLibraryTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (OptionalLibrary library : {OptionalLibrary::Scanner, OptionalLibrary::DiscWriter,
                                        OptionalLibrary::PrintServer}) {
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

}  // namespace
}  // namespace platform
