// The scanner over SANE's "test" backend: sources, acquisition in colour, gray, 1-bit, 16-bit
// and three passes, a device that cannot be opened, and no backend at all.
#include <gtest/gtest.h>

#include "platform/scanner.h"
#include "support/qt_printers.h"
#include "support/sane_test_device.h"

namespace {

using namespace platform;

TEST(Scanner, ListsTheTestDeviceAndAcquiresOneRgbImageInEveryMode) {
    struct Case {
        const char* options;
        bool gray;
    };
    const Case cases[] = {
        {"", false},
        {"mode Gray\n", true},
        {"mode Gray\ndepth 1\n", true},
        {"three-pass true\n", false},
        {"three-pass true\nthree-pass-order BGR\n", false},
        {"depth 16\n", false},
    };
    SaneTestDevice sane;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        sane.Configure(c.options);
        ASSERT_EQ(ScannerSources(), QStringList{"test:0"});
        SelectScanner("test:0");
        QImage image;
        ASSERT_EQ(AcquireImage(image), kScanGood);
        EXPECT_EQ(image.size(), QSize(157, 196));
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        EXPECT_EQ(image.dotsPerMeterX(), qRound(50 / 0.0254));
        bool coloured = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) coloured = true;
            }
        EXPECT_EQ(coloured, !c.gray);
    }
}

// A failed acquisition (here a device that is not there: SANE's test backend also fails
// reads on request, but cancelling such a scan can deadlock its reader thread) leaves the
// image as it was.
TEST(Scanner, AFailedAcquisitionLeavesTheImageAsItWas) {
    SaneTestDevice sane;
    sane.Configure();
    ASSERT_EQ(ScannerSources(), QStringList{"test:0"});
    SelectScanner("test:1");
    QImage image(3, 3, QImage::Format_RGB888);
    image.fill(Qt::red);
    EXPECT_NE(AcquireImage(image), kScanGood);
    EXPECT_EQ(image.size(), QSize(3, 3));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(Scanner, NoBackendGivesNoSourceAndAnUnknownDeviceFails) {
    SaneTestDevice sane;
    EXPECT_TRUE(ScannerSources().isEmpty());
    SelectScanner("nessuno:0");
    QImage image;
    EXPECT_NE(AcquireImage(image), kScanGood);
    EXPECT_TRUE(image.isNull());
}

}  // namespace
