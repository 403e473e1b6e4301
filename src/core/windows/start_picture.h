// The splash's start picture, 400 x 263, drawn by the program when the splash shows.
#pragma once

#include <QImage>

namespace core {

// The start picture: the program's name, its description and version over a ledger page.
QImage StartPicture();

}  // namespace core
