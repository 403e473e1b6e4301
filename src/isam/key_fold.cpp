// Case folding of index keys. Folds A-Z, the accented Latin capitals of Latin-1 (À-Þ, but not
// the sign ×) and the capitals of Latin Extended-A (Ā-Ž, Œ, Ÿ) to their lower case; every
// other character is kept as it is. A folded character keeps its UTF-8 length, so folding
// never changes how many characters a key has.
#include "isam/key_fold.h"

#include "isam/isam.h"

namespace isam {
namespace {

// Length in bytes of the UTF-8 character starting at text[pos]; 1 for a byte that does not
// start a valid sequence.
std::size_t CharLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (pos + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Lower case of a code point in U+0080..U+07FF, or the code point itself.
unsigned FoldTwoByte(unsigned cp) {
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    if (cp == 0x178) return 0xFF;
    const bool even = cp % 2 == 0;
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
        (cp >= 0x14A && cp <= 0x177)) {
        return even ? cp + 1 : cp;
    }
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) {
        return even ? cp : cp + 1;
    }
    return cp;
}

void AppendFolded(std::string_view text, std::size_t pos, std::size_t length, std::string& out) {
    if (length == 1) {
        char c = text[pos];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
        return;
    }
    if (length == 2) {
        const unsigned cp = ((static_cast<unsigned char>(text[pos]) & 0x1Fu) << 6) |
                            (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
        const unsigned folded = FoldTwoByte(cp);
        out += static_cast<char>(0xC0 | (folded >> 6));
        out += static_cast<char>(0x80 | (folded & 0x3F));
        return;
    }
    out.append(text, pos, length);
}

}  // namespace

std::string IndexKey(const std::string& text, int count) {
    std::string out;
    out.reserve(text.size());
    AppendIndexKey(text, count, out);
    return out;
}

void AppendIndexKey(std::string_view text, int count, std::string& out) {
    std::size_t pos = 0;
    for (int n = 0; n < count && pos < text.size(); ++n) {
        const std::size_t length = CharLength(text, pos);
        AppendFolded(text, pos, length, out);
        pos += length;
    }
}

std::size_t detail::CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) ++count;
    return count;
}

}  // namespace isam

bool isam::detail::WithinLength(std::string_view text, int length) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos)) {
        if (++count > length) return false;
    }
    return true;
}

int isam::FieldBeyondIndex(const std::vector<FieldSpec>& fields, const Record& record) {
    for (std::size_t i = 0; i < fields.size() && i < record.size(); ++i) {
        if (fields[i].indexLength == 0) continue;
        const auto* text = std::get_if<std::string>(&record[i]);
        if (text != nullptr && !detail::WithinLength(*text, fields[i].indexLength))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string isam::FoldKey(const std::string& text) {
    return IndexKey(text, static_cast<int>(text.size()));
}
