// The document image files, shared by the acquisition (SCANN) and the viewer (SCANN1).
//
// The pages of a registered document are image files in the image folder, named
//   folder "/" year company side register number "-" page extension
// for example "2009AB-A-000027-0.jpg": year and company of the session, side "-A-" for a
// purchase document (its protocol) or "-V-" for a sales document (its number), the register
// digit "0", the number on five digits, the page ("0" for a one-page document, else 1 to 99)
// and the extension of the parameter imageFormat. The folder is taken as written.
#pragma once

#include <QString>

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

}  // namespace organiser
