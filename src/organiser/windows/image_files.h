// The document image files, shared by the acquisition (SCANN) and the viewer (SCANN1).
//
// The pages of a registered document are image files in the image folder, named
//   folder "/" year company side register number "-" page extension
// for example "2009AB-A-000027-0.jpg": year and company of the session, side "-A-" for a
// purchase document (its protocol) or "-V-" for a sales document (its number), the register
// digit "0", the number on five digits, the page ("0" for a one-page document, else 1 to 99)
// and the extension of the parameter imageFormat. The folder is taken as written.
#pragma once

#include <QImage>
#include <QString>

#include "platform/data_folder_files.h"

namespace organiser {

enum class DocumentSide { Purchase, Sales };

// The last page a document may have.
constexpr int kMaxImagePages = 99;

// The image folder of both windows: the parameter imageFolder as it is.
QString ImageFolder();

// ".jpg", ".bmp" or ".tif" for the format 1, 2 or 3; "" for any other.
QString ImageExtension(double format);
// The extension of the parameter imageFormat.
QString ImageExtension();

// The name of a document's files up to the page: folder, "/", gYear, gCompanyCode, side,
// "0", the number on five digits, "-".
QString DocumentImageBaseName(const QString& folder, DocumentSide side, int number);

// The page element of a stored page: "0" when the document has one page, the page when it
// has more, "" when the count is below 1.
QString PageElement(int pageCount, int page);

// The largest image file read: a page scanned in colour at 600 dpi, uncompressed, with room.
constexpr qsizetype kImageFileLimit = qsizetype(256) << 20;

// Reads an image file. False, with `image` null, when the file is missing, is a link, is not
// a regular file (a pipe is never waited on), is larger than kImageFileLimit, is not an image
// Qt can read, or is larger than Qt's image allocation limit.
bool ReadImageFile(const QString& path, QImage& image);

// Writes the image as 24-bit RGB in the format 1 (JPEG, quality 95), 2 (BMP) or 3 (TIFF),
// through a new file in the same folder that then takes the name, replacing a file of that
// name. Not written when the format is none of these, the folder or the file is a link, or
// the write fails; an existing file is then left whole.
platform::DataWrite WriteImageFile(const QImage& image, const QString& path, double format);

}  // namespace organiser
