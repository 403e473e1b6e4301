#include "platform/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

namespace platform {

namespace {

// The face's identity and every setting that changes how its glyphs come out.
FcObjectSet* FaceObjects() {
    return FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT,
                            FC_FONTVERSION, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT,
                            FC_RGBA, FC_LCD_FILTER, FC_EMBOLDEN, FC_EMBEDDED_BITMAP, FC_MATRIX,
                            nullptr);
}

// The face fontconfig matches the request to, its substitutions and defaults applied (the
// caller destroys it), or nullptr.
FcPattern* MatchedFace(const FaceRequest& request) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = request.family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

QByteArray ResolvedFace(const FaceRequest& request, FcObjectSet* objects) {
    FcPattern* match = MatchedFace(request);
    if (!match) return {};
    FcPattern* face = FcPatternFilter(match, objects);
    QByteArray line;
    if (FcChar8* text = face ? FcNameUnparse(face) : nullptr) {
        line = reinterpret_cast<const char*>(text);
        FcStrFree(text);
    }
    FcChar8* file = nullptr;
    struct stat info {};
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        stat(reinterpret_cast<const char*>(file), &info) == 0) {
        line += ' ' + QByteArray::number(qlonglong(info.st_size)) + ' ' +
                QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
                QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
    }
    if (face) FcPatternDestroy(face);
    FcPatternDestroy(match);
    return line;
}

}  // namespace

QByteArray ResolvedFaces(std::initializer_list<FaceRequest> requests) {
    FcObjectSet* objects = FaceObjects();
    QByteArray faces;
    for (const FaceRequest& request : requests) {
        const QByteArray face = ResolvedFace(request, objects);
        if (face.isEmpty()) {
            faces.clear();
            break;
        }
        faces += face + '\n';
    }
    FcObjectSetDestroy(objects);
    return faces;
}

QString ResolvedFamily(const QString& family) {
    FcPattern* match = MatchedFace({family});
    if (!match) return {};
    QString resolved;
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        resolved = QString::fromUtf8(reinterpret_cast<const char*>(name));
    FcPatternDestroy(match);
    return resolved;
}

}  // namespace platform
