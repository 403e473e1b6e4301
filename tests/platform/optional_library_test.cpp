// The scanner's and the disc writer's libraries are loaded on first use: a machine without one
// has the function unavailable (no source, no writer) and its window names the library missing;
// once the library is there again it is loaded.
#include "platform/optional_library.h"

#include <gtest/gtest.h>

#include "platform/disc_writer.h"
#include "platform/scanner.h"

namespace platform {
namespace {

const QStringList kMissing = {"libvemla-not-installed.so.1"};

class OptionalLibraryTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (OptionalLibrary library : {OptionalLibrary::Scanner, OptionalLibrary::DiscWriter}) {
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

    // The libraries of the system once more.
    TearDown();
    EXPECT_TRUE(ScannerAvailable());
    EXPECT_TRUE(DiscWriterAvailable());
    EXPECT_EQ(MakeLibburnWriter({"stdio:/tmp/disc.iso"}, false)->Devices().size(), 1u);
}

}  // namespace
}  // namespace platform
