// What fontconfig makes of a font the program asks for: the face's file (with its size and
// time) and the settings its glyphs are drawn with. A picture with text drawn once and kept
// (platform/picture_file.h) keeps this beside it: another face installed, a font file
// replaced or other rendering settings give another text.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

struct FaceRequest {
    QString family;
    bool bold = false;
};

// The faces the requests resolve to, one line each; empty when fontconfig answers nothing.
// The first call reads the fonts' configuration (any thread).
QByteArray ResolvedFaces(std::initializer_list<FaceRequest> requests);

}  // namespace platform
