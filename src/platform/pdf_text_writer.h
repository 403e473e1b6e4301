// The PDF file of a document of text lines (the reports' pages), written directly: each line
// is one string of glyphs over its embedded font, where QPdfWriter writes and compresses
// every glyph as an item of its own (which made a register's print wait on it). The file
// shows what the page painter draws on QPdfWriter at 1200 dots an inch: the same sheets,
// fonts (TrueType, embedded with only the glyphs drawn), glyphs, sizes, condensing and places
// (each line's origin on the same 1/64 of a dot, each glyph one pitch further), and reads
// back as the same text. It takes only what it can draw so: pages of lines without rich
// text, pictures or tables, on sheets of whole points, in fonts of one pitch whose lines of
// plain characters are shaped glyph by glyph from the font's own glyphs (see print_fonts.h),
// not underlined or struck through, with no bold or italic the font has to imitate.
//
//   if (WriteTextPdf(document, device) == TextPdf::NotTextOnly) { /* QPdfWriter */ }
#pragma once

#include "platform/print_document.h"

class QIODevice;

namespace platform {

enum class TextPdf {
    Written,
    Failed,       // the device did not take the file (part of it may be written)
    NotTextOnly,  // nothing written: the document needs the painter
};

// The device's resolution the file's places stand on, as the painter's PDF file has it.
constexpr int kPdfResolution = 1200;

TextPdf WriteTextPdf(const PrintDocument& document, QIODevice& device);

}  // namespace platform
