// What fontconfig makes of a font family the program asks for: the family of the face it
// resolves to, told without loading the face.
#pragma once

#include <QString>

namespace platform {

// The family of the face a regular font of the family resolves to, as fontconfig substitutes
// and matches it (empty when it answers nothing).
QString ResolvedFamily(const QString& family);

}  // namespace platform
