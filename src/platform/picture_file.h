// A picture kept in a file between runs of the program, with the key of everything that shaped
// it, so that a picture drawn the same way every time is read back instead of drawn again:
//
//   const QByteArray key = ...;  // what shapes the picture besides the code that draws it
//   QImage picture = ReadPictureFile(path, key);
//   if (picture.isNull()) {
//       picture = Draw();
//       WritePictureFile(path, key, picture);
//   }
//
// The file holds the key, the picture's size, format and resolution, its pixels and a checksum
// of all of them; a file of another key, cut short, damaged or of a format it does not hold
// reads as no picture. A file is written whole under a temporary name and then renamed over
// the earlier one, so that a reader meets either.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The picture kept at `path` under `key`; a null image when there is none that reads whole.
QImage ReadPictureFile(const QString& path, const QByteArray& key);

// Keeps `picture` at `path` under `key` (making the folder); false when it could not be written.
bool WritePictureFile(const QString& path, const QByteArray& key, const QImage& picture);

}  // namespace platform
