/*
 * Builds the names under which scanned document pages are stored and found again. Callers join
 * DocumentImageBaseName, PageElement and ImageExtension in that order; the parameters, year and
 * company come from the session.
 */
#include "organiser/image_files.h"

#include "core/archives.h"
#include "core/session.h"

namespace organiser {

QString ImageFolder() { return core::gParametersReadBuffer.imageFolder; }

QString ImageExtension(double format) {
    if (format == 1) return QStringLiteral(".jpg");
    if (format == 2) return QStringLiteral(".bmp");
    if (format == 3) return QStringLiteral(".tif");
    return QString();
}

QString ImageExtension() { return ImageExtension(core::gParametersReadBuffer.imageFormat); }

QString DocumentImageBaseName(const QString& folder, DocumentSide side, int number) {
    const QString sideText =
        side == DocumentSide::Purchase ? QStringLiteral("-A-") : QStringLiteral("-V-");
    // Five is a minimum width: 27 becomes "00027", while 123456 keeps its six digits and makes the
    // name one character longer.
    return folder + QLatin1Char('/') + core::gYear + core::gCompanyCode + sideText +
           QLatin1Char('0') + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) +
           QLatin1Char('-');
}

QString PageElement(int pageCount, int page) {
    if (pageCount == 1) return QStringLiteral("0");
    if (pageCount > 1) return QString::number(page);
    return QString();
}

}  // namespace organiser
