// A TrueType font cut down to the glyphs a PDF file draws, for embedding (FontFile2). The
// glyphs keep their numbers (a PDF font over it maps each code to the glyph of that number):
// every other glyph is left empty, and the glyphs the kept ones are built of are kept too.
// The tables a PDF renderer reads for such a font (head, hhea, maxp, hmtx, loca, glyf and the
// hinting programs cvt, fpgm, prep) are written; the others are left out.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <set>

class QRawFont;

namespace platform {

// The font's file holding only `glyphs` (glyph 0 is always kept); empty when the font has no
// TrueType outlines (glyf and loca tables) or they cannot be read.
QByteArray TrueTypeSubset(const QRawFont& font, const std::set<quint32>& glyphs);

}  // namespace platform
