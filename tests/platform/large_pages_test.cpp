// Screen-sized pictures in memory marked for large pages: laid out as QImage's own, holding
// what is drawn in them, and kept while any copy shares their pixels.
#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdint>

namespace platform {
namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

TEST(ImageInLargePages, IsLaidOutAsQImagesOwnWithLargePicturesOnLargePageBoundaries) {
    struct Case {
        QSize size;
        QImage::Format format;
        bool largePages;
    };
    const Case cases[] = {
        {{1280, 1024}, QImage::Format_RGB32, true},
        {{2000, 1400}, QImage::Format_ARGB32_Premultiplied, true},
        {{1023, 700}, QImage::Format_RGB888, true},  // lines padded to 32 bits
        {{1024, 512}, QImage::Format_RGB32, true},   // exactly one large page
        {{400, 263}, QImage::Format_RGB32, false},   // smaller than a large page
        {{0, 0}, QImage::Format_RGB32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const QImage image = ImageInLargePages(c.size, c.format);
        const QImage own(c.size, c.format);
        EXPECT_EQ(image.size(), own.size());
        EXPECT_EQ(image.format(), own.format());
        EXPECT_EQ(image.bytesPerLine(), own.bytesPerLine());
        EXPECT_EQ(image.isNull(), own.isNull());
        if (c.largePages) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(image.constBits()) % kLargePage, 0u);
        }
    }
}

TEST(ImageInLargePages, HoldsWhatIsDrawnWhileACopySharesItsPixels) {
    QImage copy;
    {
        QImage image = ImageInLargePages(QSize(1280, 1024), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(100, 900, 50, 50), QColor(10, 20, 30));
        painter.end();
        copy = image;  // shares the pixels; the original goes first
    }
    EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(copy.pixel(120, 920), qRgb(10, 20, 30));
    EXPECT_EQ(copy.pixel(1279, 1023), qRgb(255, 255, 255));
    // A copy written to takes pixels of its own and leaves the shared ones as drawn.
    QImage written = copy;
    written.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace platform
