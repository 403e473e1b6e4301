/*
 * Builds the paths of document images from the session's year, company and parameters, and moves
 * pictures between those files and QImage. Both directions pass through a memory buffer: the
 * platform's data file calls touch the disk, and Qt only decodes or encodes bytes. A full path is
 * the base name, a page element and the extension, joined by the caller.
 */
#include "organiser/windows/image_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "core/session.h"
#include "core/store/session_records.h"
#include "platform/small_file.h"

namespace organiser {

QString ImageFolder() { return core::store::SessionParameters().imageFolder; }

QString ImageExtension(double format) {
    if (format == 1) return QStringLiteral(".jpg");
    if (format == 2) return QStringLiteral(".bmp");
    if (format == 3) return QStringLiteral(".tif");
    return QString();
}

QString ImageExtension() { return ImageExtension(core::store::SessionParameters().imageFormat); }

QString DocumentImageBaseName(const QString& folder, DocumentSide side, int number) {
    const QString sideText =
        side == DocumentSide::Purchase ? QStringLiteral("-A-") : QStringLiteral("-V-");
    // The number is formatted on its own, so a per cent sign in the folder is never taken for a
    // place marker. The width 5 is a minimum: 27 gives "00027", while six digits would be kept
    // whole.
    return folder + QLatin1Char('/') + core::gYear + core::gCompanyCode + sideText +
           QLatin1Char('0') + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) +
           QLatin1Char('-');
}

QString PageElement(int pageCount, int page) {
    if (pageCount == 1) return QStringLiteral("0");
    if (pageCount > 1) return QString::number(page);
    return QString();
}

// The image is nulled first, so each early return leaves it null as well as answering false.
bool ReadImageFile(const QString& path, QImage& image) {
    image = QImage();
    const platform::SmallFile file = platform::ReadDataFolderFile(path, kImageFileLimit);
    if (!file.read()) return false;
    QBuffer buffer;
    buffer.setData(file.bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer);
    image = reader.read();
    return !image.isNull();
}

platform::DataWrite WriteImageFile(const QImage& image, const QString& path, double format) {
    const platform::DataWrite failed{platform::DataWrite::Outcome::Failed, path, false, {}};
    QByteArray kind;
    if (format == 1) kind = "jpeg";
    else if (format == 2) kind = "bmp";
    else if (format == 3) kind = "tiff";
    else
        return failed;
    // RGB888 has no alpha channel, so any transparency is dropped here. Format and conversion are
    // settled before the folder is made: a refused image creates none.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return failed;
    // The folder is used only when it is not a link; the file is replaced, never followed.
    const platform::DataWrite folder = platform::MakeDataFolder(QFileInfo(path).path());
    if (!folder.written()) return folder;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return failed;
    QImageWriter writer(&buffer, kind);
    if (format == 1) writer.setQuality(95);
    // The file is encoded whole in memory, so an encoder failure comes before the stored file is
    // touched.
    if (!writer.write(rgb)) return failed;
    return platform::ReplaceDataFile(path, bytes);
}

}  // namespace organiser
