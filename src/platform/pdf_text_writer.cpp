#include "platform/pdf_text_writer.h"

#include <QDateTime>
#include <QIODevice>
#include <QRawFont>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/truetype_subset.h"

namespace platform {
namespace {

constexpr double kPixelsPerPoint = kPdfResolution / 72.0;
constexpr char kHex[] = "0123456789ABCDEF";

// The number with up to six decimals, without trailing zeros.
template <typename Bytes>
void AppendNumber(Bytes& out, double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    char* last = end;
    if (error == std::errc()) {
        while (last > buffer && last[-1] == '0') --last;
        if (last > buffer && last[-1] == '.') --last;
    }
    if (last == buffer || (last == buffer + 1 && buffer[0] == '-')) {
        out += '0';
        return;
    }
    out.append(buffer, static_cast<std::size_t>(last - buffer));
}

// A number of 64ths (a place on the 1/64 of a dot) written at `out` as AppendNumber writes
// it (a 64th has six decimals, so that the text is exact); answers the end of the text, at
// most kLongestPlace characters further.
constexpr qsizetype kLongestPlace = 28;
char* PutSixtyFourths(char* out, qint64 sixtyFourths) {
    if (sixtyFourths < 0) *out++ = '-';
    const quint64 magnitude = sixtyFourths < 0 ? 0ULL - static_cast<quint64>(sixtyFourths)
                                               : static_cast<quint64>(sixtyFourths);
    out = std::to_chars(out, out + 20, magnitude / 64).ptr;
    quint64 millionths = magnitude % 64 * 15625;  // 1/64 = 0.015625
    if (millionths != 0) {
        *out++ = '.';
        for (quint64 unit = 100000; millionths != 0; unit /= 10) {
            *out++ = static_cast<char>('0' + millionths / unit);
            millionths %= unit;
        }
    }
    return out;
}

char* Put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

void AppendHex16(QByteArray& out, quint32 value) {
    const char digits[4] = {kHex[(value >> 12) & 0xF], kHex[(value >> 8) & 0xF],
                            kHex[(value >> 4) & 0xF], kHex[value & 0xF]};
    out.append(digits, 4);
}

// The zlib stream of the data (FlateDecode): qCompress's without its length prefix, at a
// fast level (a page's lines repeat so much that the slower levels save little).
QByteArray Deflated(const QByteArray& data) { return qCompress(data, 1).mid(4); }

qint16 Signed16(const QByteArray& table, qsizetype at) {
    if (table.size() < at + 2) return 0;
    return static_cast<qint16>((static_cast<quint8>(table.at(at)) << 8) |
                               static_cast<quint8>(table.at(at + 1)));
}

struct Font;

// A glyph's bytes in a line's array (TJ), which opens with a string: its code, escaped as a
// literal string needs, and after a glyph whose width is not the font's usual one, the end
// of the string, its step and the start of the next string.
struct GlyphText {
    static constexpr std::size_t kLongest = 16;
    std::array<char, kLongest> bytes{};
    std::size_t size = 0;

    // False when the text does not fit.
    bool Append(std::string_view text) {
        if (text.size() > kLongest - size) return false;
        std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        size += text.size();
        return true;
    }
};

// A font file embedded once for every font of the document drawn from it.
struct Face {
    QRawFont raw;
    QByteArray name;  // with its subset tag
    int descriptor = 0;
    int file = 0;
    int toUnicode = 0;
    QByteArray head;
    QByteArray hhea;
    QByteArray hmtx;
    std::map<quint32, char16_t> characters;  // each glyph drawn and the character it shows
    std::vector<const Font*> fonts;          // the document's fonts drawn from the face

    double Unit() const { return 1000.0 / std::max<qint16>(16, Signed16(head, 18)); }
    // The glyph's advance in thousandths of the size, whole, as the file declares it.
    int Width(quint32 glyph) const {
        const quint32 metrics = static_cast<quint16>(Signed16(hhea, 34));
        const quint32 entry = std::min(glyph, metrics > 0 ? metrics - 1 : 0);
        return qRound(static_cast<quint16>(Signed16(hmtx, entry * 4)) * Unit());
    }
};

// A font of the document: a face at a size and a condensing, with the glyph of every plain
// character and the pitch they stand at. The file declares the glyphs' own widths, as the
// painter's file does, and places every glyph at the pitch: the character spacing (Tc) adds
// the step from the width most glyphs declare to the pitch, so that a line is one string of
// glyph codes; a glyph of another width is followed by its own step in the line's array (TJ).
struct Font {
    Face* face = nullptr;
    QByteArray resource;  // "/F1"
    int object = 0;
    int descendant = 0;
    double pixelSize = 0;
    double stretch = 1;
    double pitch = 0;                   // in dots
    std::string spacing;                // "<Tc> Tc" for the font
    std::string lineMatrix;             // "<stretch> 0 0 -1 ", a line's Tm
    std::array<quint16, 256> glyphs{};  // by plain character
    // Each plain character's glyph as it stands in the line: its code in the line's string
    // and, for a glyph of another width, its own step after it.
    std::array<GlyphText, 256> texts{};
    std::array<bool, 256> drawn{};  // the plain characters the document draws in the font
};

class Writer {
public:
    explicit Writer(QIODevice& device) : device_(device) {}

    // Finds every font of the document; false when one cannot be written directly.
    bool Prepare(const PrintDocument& document);
    bool Write(const PrintDocument& document);

private:
    int NewObject() { return ++objects_; }
    void BeginObject(int number);
    void Emit(const QByteArray& bytes);
    void WriteStream(int number, const QByteArray& dictionary, const QByteArray& data);
    Font* FontFor(const TextFont& font);
    Face* FaceFor(const QRawFont& raw);
    QByteArray PageContent(const PrintPage& page, std::set<const Font*>& used);
    // Each face's glyphs drawn, with the character each shows (the lowest of its characters).
    void CollectCharacters();
    void WriteFonts();

    QIODevice& device_;
    bool failed_ = false;
    qint64 written_ = 0;
    int objects_ = 0;
    std::vector<qint64> offsets_;
    std::vector<std::pair<TextFont, std::unique_ptr<Font>>> fonts_;
    std::map<QByteArray, std::unique_ptr<Face>> faces_;
    FontMeasures measures_;
};

void Writer::Emit(const QByteArray& bytes) {
    if (failed_) return;
    if (device_.write(bytes) != bytes.size()) failed_ = true;
    written_ += bytes.size();
}

void Writer::BeginObject(int number) {
    if (offsets_.size() <= static_cast<std::size_t>(number)) offsets_.resize(number + 1, 0);
    offsets_[static_cast<std::size_t>(number)] = written_;
    Emit(QByteArray::number(number) + " 0 obj\n");
}

void Writer::WriteStream(int number, const QByteArray& dictionary, const QByteArray& data) {
    const QByteArray deflated = Deflated(data);
    BeginObject(number);
    Emit("<< " + dictionary + " /Length " + QByteArray::number(deflated.size()) +
         " /Filter /FlateDecode >>\nstream\n");
    Emit(deflated);
    Emit("\nendstream\nendobj\n");
}

Face* Writer::FaceFor(const QRawFont& raw) {
    const QByteArray key = (raw.familyName() + QLatin1Char('-') + raw.styleName()).toLatin1();
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    auto face = std::make_unique<Face>();
    face->raw = raw;
    face->head = raw.fontTable("head");
    face->hhea = raw.fontTable("hhea");
    face->hmtx = raw.fontTable("hmtx");
    QByteArray tag = "VMAAAA";
    for (std::size_t n = faces_.size(), i = 5; n > 0 && i > 1; n /= 26, --i)
        tag[static_cast<qsizetype>(i)] = static_cast<char>('A' + n % 26);
    QByteArray name;
    for (const char c : key) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            name += c;
    }
    face->name = tag + '+' + name;
    face->descriptor = NewObject();
    face->file = NewObject();
    face->toUnicode = NewObject();
    return faces_.emplace(key, std::move(face)).first->second.get();
}

Font* Writer::FontFor(const TextFont& textFont) {
    for (auto& [known, font] : fonts_) {
        if (known == textFont) return font.get();
    }
    if (textFont.underline || textFont.strikethrough) return nullptr;
    const double pitch = measures_.Pitch(textFont);
    if (pitch <= 0 || !ShapesPlainCharactersAlone(textFont)) return nullptr;
    const QFont qfont(textFont.ToQFont(), LayoutDevice());
    const QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid()) return nullptr;
    // A condensed font is the same face drawn narrower; a bold or italic one has its own face.
    TextFont natural = textFont;
    natural.stretch = 100;
    const QRawFont naturalRaw = QRawFont::fromFont(QFont(natural.ToQFont(), LayoutDevice()));
    if (naturalRaw.familyName() != raw.familyName() || naturalRaw.styleName() != raw.styleName())
        return nullptr;
    const quint16 macStyle = static_cast<quint16>(Signed16(raw.fontTable("head"), 44));
    if ((textFont.bold && !(macStyle & 1)) || (textFont.italic && !(macStyle & 2))) return nullptr;

    auto font = std::make_unique<Font>();
    QString plain;
    for (char16_t u = 0x20; u <= 0xFF; ++u) {
        if (IsPlainText(QString(QChar(u)))) plain += QChar(u);
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(plain);
    if (glyphs.size() != plain.size()) return nullptr;
    if (raw.fontTable("glyf").isEmpty() || raw.fontTable("loca").isEmpty()) return nullptr;
    font->face = FaceFor(raw);
    font->pixelSize = raw.pixelSize();
    font->stretch = textFont.stretch / 100.0;
    font->pitch = pitch;
    // The pitch in thousandths of the size, in the text space of the condensed font.
    const double pitchWidth = pitch / (font->pixelSize * font->stretch) * 1000;
    std::map<int, int> widths;  // how many plain glyphs declare each width
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (glyphs[i] == 0 || glyphs[i] > 0xFFFF) return nullptr;
        ++widths[font->face->Width(glyphs[i])];
    }
    const int common = std::max_element(widths.begin(), widths.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                       })->first;
    AppendNumber(font->spacing, (pitchWidth - common) / 1000 * font->pixelSize);
    font->spacing += " Tc\n";
    AppendNumber(font->lineMatrix, font->stretch);
    font->lineMatrix += " 0 0 -1 ";
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const char16_t u = plain.at(i).unicode();
        font->glyphs[u] = static_cast<quint16>(glyphs[i]);
        GlyphText& text = font->texts[u];
        // Each byte of the two as it is, but for the string's delimiters and escape, and the
        // end-of-line bytes, which a reader would take as a line feed.
        for (const char byte : {static_cast<char>(glyphs[i] >> 8), static_cast<char>(glyphs[i])}) {
            switch (byte) {
                case '(':
                case ')':
                case '\\':
                    text.Append({"\\", 1});
                    text.Append({&byte, 1});
                    break;
                case '\n':
                    text.Append("\\n");
                    break;
                case '\r':
                    text.Append("\\r");
                    break;
                default:
                    text.Append({&byte, 1});
            }
        }
        const int width = font->face->Width(glyphs[i]);
        if (width != common) {
            std::string step = ")";
            AppendNumber(step, width - common);
            if (!text.Append(step + "(")) return nullptr;
        }
    }
    font->face->fonts.push_back(font.get());
    font->resource = "/F" + QByteArray::number(static_cast<qsizetype>(fonts_.size()) + 1);
    font->object = NewObject();
    font->descendant = NewObject();
    fonts_.emplace_back(textFont, std::move(font));
    return fonts_.back().second.get();
}

bool Writer::Prepare(const PrintDocument& document) {
    for (const PrintPage& page : document.pages) {
        if (!page.richTexts.empty() || !page.pictures.empty() || !page.tables.empty()) return false;
        if (page.size.width() != std::floor(page.size.width()) ||
            page.size.height() != std::floor(page.size.height()))
            return false;
        for (const PrintLine& line : page.lines) {
            if (line.length == 0) continue;
            if (!IsPlainText(page.Text(line)) || FontFor(line.font) == nullptr) return false;
        }
    }
    return true;
}

QByteArray Writer::PageContent(const PrintPage& page, std::set<const Font*>& used) {
    QByteArray content;
    content.reserve(static_cast<qsizetype>(page.lines.size()) * 320 + 64);
    content += "0.06 0 0 -0.06 0 ";
    AppendNumber(content, page.size.height());
    content += " cm\nBT\n";
    Font* current = nullptr;
    const TextFont* currentText = nullptr;
    for (const PrintLine& line : page.lines) {
        if (line.length == 0) continue;
        if (currentText == nullptr || !(*currentText == line.font)) {
            current = FontFor(line.font);
            currentText = &line.font;
            used.insert(current);
            content += current->resource;
            content += ' ';
            AppendNumber(content, current->pixelSize);
            content += " Tf\n";
            content.append(current->spacing.data(),
                           static_cast<qsizetype>(current->spacing.size()));
        }
        // The line written straight into room made for the longest it can be: the font's
        // matrix, the places (the painter's text item starts at the line's origin on the 1/64
        // of a dot), the glyphs (each in room for the longest), the end.
        const qsizetype start = content.size();
        content.resize(start + static_cast<qsizetype>(current->lineMatrix.size()) +
                       2 * kLongestPlace + 32 +
                       line.length * static_cast<qsizetype>(GlyphText::kLongest));
        char* out = Put(content.data() + start, current->lineMatrix);
        out = PutSixtyFourths(out, qRound64(line.left * kPixelsPerPoint * 64));
        *out++ = ' ';
        out = PutSixtyFourths(out, qRound64(line.baseline * kPixelsPerPoint * 64));
        out = Put(out, " Tm\n[(");
        for (const QChar c : page.Text(line)) {
            const char16_t u = c.unicode();
            current->drawn[u] = true;
            const GlyphText& text = current->texts[u];
            std::memcpy(out, text.bytes.data(), GlyphText::kLongest);
            out += text.size;
        }
        out = Put(out, ")] TJ\n");
        content.truncate(out - content.constData());
    }
    content += "ET\n";
    return content;
}

void Writer::CollectCharacters() {
    for (const auto& [key, face] : faces_) {
        std::set<quint32> drawn;
        for (const Font* font : face->fonts) {
            for (std::size_t u = 0; u < font->drawn.size(); ++u) {
                if (font->drawn[u]) drawn.insert(font->glyphs[u]);
            }
        }
        // The fonts of one face have one character map: the first character of a glyph wins.
        const Font& any = *face->fonts.front();
        for (std::size_t u = 0; u < any.glyphs.size(); ++u) {
            const quint16 glyph = any.glyphs[u];
            if (glyph != 0 && drawn.count(glyph))
                face->characters.emplace(glyph, static_cast<char16_t>(u));
        }
    }
}

void Writer::WriteFonts() {
    CollectCharacters();
    for (const auto& [textFont, font] : fonts_) {
        const Face& face = *font->face;
        BeginObject(font->object);
        Emit("<< /Type /Font /Subtype /Type0 /BaseFont /" + face.name +
             " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(font->descendant) +
             " 0 R] /ToUnicode " + QByteArray::number(face.toUnicode) + " 0 R >>\nendobj\n");
        QByteArray widths;
        for (const auto& [glyph, character] : face.characters) {
            widths +=
                QByteArray::number(glyph) + " [" + QByteArray::number(face.Width(glyph)) + "] ";
        }
        BeginObject(font->descendant);
        Emit("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + face.name +
             " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
             " /FontDescriptor " +
             QByteArray::number(face.descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths +
             "] >>\nendobj\n");
    }
    for (const auto& [key, face] : faces_) {
        std::set<quint32> glyphs;
        for (const auto& entry : face->characters) glyphs.insert(entry.first);
        const QByteArray file = TrueTypeSubset(face->raw, glyphs);
        WriteStream(face->file, "/Length1 " + QByteArray::number(file.size()), file);

        // The measures in thousandths of the size, unrounded, as the painter's file has them.
        const auto scaled = [&face = *face](qint16 value) {
            QByteArray number;
            AppendNumber(number, value * face.Unit());
            return number;
        };
        const QByteArray post = face->raw.fontTable("post");
        QByteArray angle;
        AppendNumber(angle, post.size() >= 8 ? Signed16(post, 4) +
                                                   static_cast<quint16>(Signed16(post, 6)) / 65536.0
                                             : 0);
        const QByteArray& head = face->head;
        const QByteArray ascent = scaled(Signed16(face->hhea, 4));
        BeginObject(face->descriptor);
        Emit("<< /Type /FontDescriptor /FontName /" + face->name + " /Flags 4 /FontBBox [" +
             scaled(Signed16(head, 36)) + ' ' + scaled(Signed16(head, 38)) + ' ' +
             scaled(Signed16(head, 40)) + ' ' + scaled(Signed16(head, 42)) + "] /ItalicAngle " +
             angle + " /Ascent " + ascent + " /Descent " + scaled(Signed16(face->hhea, 6)) +
             " /CapHeight " + ascent + " /StemV 80 /FontFile2 " + QByteArray::number(face->file) +
             " 0 R >>\nendobj\n");

        QByteArray cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        auto entry = face->characters.begin();
        while (entry != face->characters.end()) {
            QByteArray block;
            int count = 0;
            for (; entry != face->characters.end() && count < 100; ++entry, ++count) {
                block += '<';
                AppendHex16(block, entry->first);
                block += "> <";
                AppendHex16(block, entry->second);
                block += ">\n";
            }
            cmap += QByteArray::number(count) + " beginbfchar\n" + block + "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        WriteStream(face->toUnicode, QByteArray(), cmap);
    }
}

bool Writer::Write(const PrintDocument& document) {
    const int catalog = NewObject();
    const int pages = NewObject();
    const int info = NewObject();
    Emit("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    BeginObject(info);
    Emit("<< /Creator (Vemla) /CreationDate (D:" +
         QDateTime::currentDateTimeUtc().toString("yyyyMMddhhmmss").toLatin1() + "Z) >>\nendobj\n");
    BeginObject(catalog);
    Emit("<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>\nendobj\n");

    QByteArray kids;
    for (const PrintPage& page : document.pages) {
        std::set<const Font*> used;
        const int content = NewObject();
        WriteStream(content, QByteArray(), PageContent(page, used));
        QByteArray resources;
        for (const Font* font : used)
            resources += font->resource + ' ' + QByteArray::number(font->object) + " 0 R ";
        const int object = NewObject();
        BeginObject(object);
        QByteArray width;
        QByteArray height;
        AppendNumber(width, page.size.width());
        AppendNumber(height, page.size.height());
        Emit("<< /Type /Page /Parent " + QByteArray::number(pages) + " 0 R /MediaBox [0 0 " +
             width + ' ' + height + "] /Contents " + QByteArray::number(content) +
             " 0 R /Resources << /Font << " + resources + ">> >> >>\nendobj\n");
        kids += QByteArray::number(object) + " 0 R ";
    }
    BeginObject(pages);
    Emit("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(document.PageCount()) +
         " >>\nendobj\n");
    WriteFonts();

    const qint64 xref = written_;
    offsets_.resize(static_cast<std::size_t>(objects_) + 1, 0);
    QByteArray table = "xref\n0 " + QByteArray::number(objects_ + 1) + "\n0000000000 65535 f \n";
    for (int number = 1; number <= objects_; ++number) {
        table +=
            QByteArray::number(offsets_[static_cast<std::size_t>(number)]).rightJustified(10, '0') +
            " 00000 n \n";
    }
    Emit(table);
    Emit("trailer\n<< /Size " + QByteArray::number(objects_ + 1) + " /Root " +
         QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) +
         " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    return !failed_;
}

}  // namespace

TextPdf WriteTextPdf(const PrintDocument& document, QIODevice& device) {
    Writer writer(device);
    if (document.IsEmpty() || !writer.Prepare(document)) return TextPdf::NotTextOnly;
    return writer.Write(document) ? TextPdf::Written : TextPdf::Failed;
}

}  // namespace platform
