// What fontconfig makes of a font the program asks for: the face's family, or its file (with
// its size and time) and the settings its glyphs are drawn with. A picture with text drawn
// once and kept (platform/picture_file.h) keeps the latter beside it: another face installed,
// a font file replaced or other rendering settings give another text.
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

// The family of the face a regular font of the family resolves to, as fontconfig substitutes
// and matches it (empty when it answers nothing): told without loading the face.
QString ResolvedFamily(const QString& family);

}  // namespace platform
