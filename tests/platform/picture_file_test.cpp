// A picture kept in a file reads back pixel for pixel under its key, and nothing else reads
// back as a picture: another key, a file cut short or damaged anywhere, or no picture file.
#include "platform/picture_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

namespace platform {
namespace {

// Draws the same pixels on every call with the same format, so tests can call it again for a fresh
// copy to compare with. The half-transparent brush and smoothed edges give many different pixel
// values, and in the premultiplied format partial alpha too.
QImage Sample(QImage::Format format) {
    QImage picture(37, 21, format);  // an odd width: lines padded only where the format pads
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 40, 160));
    painter.drawEllipse(QRectF(2.5, 1.5, 30, 17));
    // The painter must let go of the picture before it is changed further and returned.
    painter.end();
    // The two axes differ, about 120 and 96 dots an inch, so a reader that swapped them would be
    // caught.
    picture.setDotsPerMeterX(4724);
    picture.setDotsPerMeterY(3780);
    return picture;
}

// Rewrites the file with its bytes altered by the given function. It returns void because
// ASSERT_TRUE needs that; a failed assertion leaves this helper, not the test that called it.
void Change(const QString& path, const std::function<void(QByteArray&)>& change) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    change(bytes);
    // Truncating matters for the cases that shorten the file: without it the old tail would remain
    // behind the new bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(PictureFileTest, APictureReadsBackWholeUnderItsKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("new folder/picture");  // the folder is made
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage picture = Sample(format);
        ASSERT_TRUE(WritePictureFile(path, "key\nof the picture", picture));
        const QImage read = ReadPictureFile(path, "key\nof the picture");
        EXPECT_EQ(read, picture);
        EXPECT_EQ(read.format(), format);
        // Comparing two QImages looks at size, format and pixels but not at resolution, so both
        // axes are checked on their own.
        EXPECT_EQ(read.dotsPerMeterX(), 4724);
        EXPECT_EQ(read.dotsPerMeterY(), 3780);
        EXPECT_TRUE(ReadPictureFile(path, "key\nof another picture").isNull());
        // This key is the beginning of the stored one, up to its line break: a reader that
        // compared a prefix, or stopped at the newline, would wrongly accept it.
        EXPECT_TRUE(ReadPictureFile(path, "key").isNull());
    }
}

TEST(PictureFileTest, AFileCutDamagedOrOfAnotherKindReadsAsNoPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture");
    const QByteArray key = "the key";
    const struct {
        const char* what;
        std::function<void(QByteArray&)> change;
    } cases[] = {
        {"cut short", [](QByteArray& b) { b.chop(1); }},
        {"cut to its header", [](QByteArray& b) { b.truncate(40); }},
        {"a byte more", [](QByteArray& b) { b.append('\0'); }},
        {"its key damaged", [](QByteArray& b) { b[41] = b[41] ^ 1; }},
        {"a pixel damaged", [](QByteArray& b) { b[b.size() / 2] = b[b.size() / 2] ^ 0x10; }},
        {"its size damaged", [](QByteArray& b) { b[16] = b[16] + 1; }},
        {"its checksum damaged", [](QByteArray& b) { b[b.size() - 1] = b[b.size() - 1] ^ 1; }},
        {"not a picture file", [](QByteArray& b) { b = "Contabilità\n"; }},
        {"empty", [](QByteArray& b) { b.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so that one damage never adds to another and the picture
        // is known to be whole before it is changed.
        ASSERT_TRUE(WritePictureFile(path, key, Sample(QImage::Format_RGB32)));
        Change(path, c.change);
        EXPECT_TRUE(ReadPictureFile(path, key).isNull());
    }
    EXPECT_TRUE(ReadPictureFile(dir.filePath("none"), key).isNull());
}

TEST(PictureFileTest, ANewPictureReplacesTheKeptOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture");
    ASSERT_TRUE(WritePictureFile(path, "old", Sample(QImage::Format_RGB32)));
    // Held across the replacement: its pixels must not change when the file under the same path
    // gets another picture, which the last check compares with a newly drawn sample.
    const QImage kept = ReadPictureFile(path, "old");  // still shown while the file is replaced
    QImage other = Sample(QImage::Format_RGB32);
    other.fill(Qt::darkBlue);
    ASSERT_TRUE(WritePictureFile(path, "new", other));
    EXPECT_EQ(ReadPictureFile(path, "new"), other);
    EXPECT_TRUE(ReadPictureFile(path, "old").isNull());
    EXPECT_EQ(kept, Sample(QImage::Format_RGB32));
}

}  // namespace
}  // namespace platform
