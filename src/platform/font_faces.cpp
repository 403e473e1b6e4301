/*
 * Asks fontconfig which family would serve a regular font request, by filling a pattern, applying
 * the configured and default substitutions and reading the first family name of the best match.
 */
#include "platform/font_faces.h"

#include <fontconfig/fontconfig.h>

namespace platform {

QString ResolvedFamily(const QString& family) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    QString resolved;
    FcChar8* matched = nullptr;
    // The string belongs to match, so it is copied before match is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
        resolved = QString::fromUtf8(reinterpret_cast<const char*>(matched));
    FcPatternDestroy(match);
    return resolved;
}

}  // namespace platform
