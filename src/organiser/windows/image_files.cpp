#include "organiser/windows/image_files.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "core/session.h"
#include "core/store/session_records.h"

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
    return folder + QLatin1Char('/') + core::gYear + core::gCompanyCode + sideText +
           QLatin1Char('0') + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) +
           QLatin1Char('-');
}

QString PageElement(int pageCount, int page) {
    if (pageCount == 1) return QStringLiteral("0");
    if (pageCount > 1) return QString::number(page);
    return QString();
}

bool ReadImageFile(const QString& path, QImage& image) {
    QImageReader reader(path);
    image = reader.read();
    return !image.isNull();
}

bool WriteImageFile(const QImage& image, const QString& path, double format) {
    QByteArray kind;
    if (format == 1) kind = "jpeg";
    else if (format == 2) kind = "bmp";
    else if (format == 3) kind = "tiff";
    else return false;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, kind);
    if (format == 1) writer.setQuality(95);
    if (!writer.write(rgb)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace organiser
