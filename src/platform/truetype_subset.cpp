/*
 * Cuts a font's tables down to the requested glyphs and packs them as a new sfnt file.
 * TrueTypeSubset finds the outlines through loca, follows composite glyphs to their parts,
 * rebuilds glyf and loca, and hands the tables to SfntFile, which writes directory, data and
 * checksums. Numbers are big-endian and pass through small helpers that check no bounds, so sizes
 * must be tested before calling them.
 */
#include "platform/truetype_subset.h"

#include <QRawFont>
#include <map>
#include <vector>

namespace platform {
namespace {

quint16 Read16(const QByteArray& data, qsizetype at) {
    // The cast to quint8 keeps a byte of 0x80 or more from being sign-extended into the high bits.
    return static_cast<quint16>((static_cast<quint8>(data.at(at)) << 8) |
                                static_cast<quint8>(data.at(at + 1)));
}

quint32 Read32(const QByteArray& data, qsizetype at) {
    return (quint32{Read16(data, at)} << 16) | Read16(data, at + 2);
}

void Put16(QByteArray& data, quint16 value) {
    data.append(static_cast<char>(value >> 8)).append(static_cast<char>(value & 0xFF));
}

void Put32(QByteArray& data, quint32 value) {
    Put16(data, static_cast<quint16>(value >> 16));
    Put16(data, static_cast<quint16>(value & 0xFFFF));
}

void Set16(QByteArray& data, qsizetype at, quint16 value) {
    data[at] = static_cast<char>(value >> 8);
    data[at + 1] = static_cast<char>(value & 0xFF);
}

// Sums big-endian 32-bit words, wrapping on overflow. Bytes missing from the last word count as
// zero, so a table sums the same with or without its padding: 01 02 03 04 05 gives 0x01020304 +
// 0x05000000 = 0x06020304.
quint32 CheckSum(const QByteArray& table) {
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 word = 0;
        for (qsizetype i = 0; i < 4; ++i)
            word =
                (word << 8) | (at + i < table.size() ? static_cast<quint8>(table.at(at + i)) : 0);
        sum += word;
    }
    return sum;
}

// Where each glyph's outline lies in glyf: glyph g from offsets[g] to offsets[g + 1].
std::vector<quint32> GlyphOffsets(const QByteArray& loca, bool longOffsets, int glyphCount) {
    const qsizetype entry = longOffsets ? 4 : 2;
    // One entry more than the glyphs, since the last one marks where the final outline ends.
    if (loca.size() < entry * (glyphCount + 1)) return {};
    std::vector<quint32> offsets(static_cast<std::size_t>(glyphCount) + 1);
    for (int g = 0; g <= glyphCount; ++g) {
        // Short entries hold half the offset, hence the doubling.
        offsets[static_cast<std::size_t>(g)] =
            longOffsets ? Read32(loca, g * entry) : quint32{Read16(loca, g * entry)} * 2;
    }
    return offsets;
}

// The glyphs a composite glyph is built of.
std::vector<quint32> Components(const QByteArray& outline) {
    constexpr quint16 kWordArguments = 0x0001;
    constexpr quint16 kScale = 0x0008;
    constexpr quint16 kMoreComponents = 0x0020;
    constexpr quint16 kXAndYScale = 0x0040;
    constexpr quint16 kTwoByTwo = 0x0080;
    std::vector<quint32> components;
    // A negative contour count marks a composite glyph; its component records follow the ten-byte
    // header.
    if (outline.size() < 10 || static_cast<qint16>(Read16(outline, 0)) >= 0) return components;
    qsizetype at = 10;
    quint16 flags = kMoreComponents;
    while ((flags & kMoreComponents) && at + 4 <= outline.size()) {
        flags = Read16(outline, at);
        components.push_back(Read16(outline, at + 2));
        // Records vary in length: flags 0x0029 mean 4 bytes of flags and glyph number, 4 of word
        // arguments and 2 of scale, so the next record is 10 bytes on.
        at += 4 + ((flags & kWordArguments) ? 4 : 2);
        if (flags & kScale)
            at += 2;
        else if (flags & kXAndYScale)
            at += 4;
        else if (flags & kTwoByTwo)
            at += 8;
    }
    return components;
}

// The sfnt file of the tables, each at a four-byte boundary, with head's checksum
// adjustment for the whole file.
QByteArray SfntFile(std::map<QByteArray, QByteArray> tables) {
    const auto count = static_cast<quint16>(tables.size());
    quint16 power = 1;
    quint16 selector = 0;
    // Finds the largest power of two not above the count, for the directory's search fields: 9
    // tables give power 8, selector 3, and the fields 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, count);
    Put16(file, static_cast<quint16>(power * 16));
    Put16(file, selector);
    Put16(file, static_cast<quint16>(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32{count};
    qsizetype headAt = -1;
    // The map iterates in tag order, which the directory requires. The data loop below uses the
    // same order and padding, so the offsets match.
    for (auto& [tag, table] : tables) {
        Put32(file, Read32(tag, 0));
        Put32(file, CheckSum(table));
        Put32(file, offset);
        Put32(file, static_cast<quint32>(table.size()));
        if (tag == "head") headAt = offset;
        offset += static_cast<quint32>((table.size() + 3) & ~qsizetype{3});
    }
    for (const auto& entry : tables) {
        file += entry.second;
        file.append((4 - entry.second.size() % 4) % 4, '\0');
    }
    // Computed with head's adjustment field still zero, as the caller left it; the map must
    // therefore contain head.
    const quint32 adjustment = 0xB1B0AFBA - CheckSum(file);
    Set16(file, headAt + 8, static_cast<quint16>(adjustment >> 16));
    Set16(file, headAt + 10, static_cast<quint16>(adjustment & 0xFFFF));
    return file;
}

}  // namespace

QByteArray TrueTypeSubset(const QRawFont& font, const std::set<quint32>& glyphs) {
    QByteArray head = font.fontTable("head");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty()) return {};
    const int glyphCount = Read16(maxp, 4);
    const std::vector<quint32> offsets = GlyphOffsets(loca, Read16(head, 50) != 0, glyphCount);
    if (offsets.empty() || offsets.back() > static_cast<quint32>(glyf.size())) return {};
    const auto outline = [&](quint32 g) {
        return glyf.mid(offsets[g], offsets[g + 1] - offsets[g]);
    };

    std::set<quint32> kept = {0};
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        // Skipping glyphs already kept also ends the loop when composites refer to each other.
        if (g >= static_cast<quint32>(glyphCount) || !kept.insert(g).second) continue;
        for (const quint32 part : Components(outline(g))) pending.push_back(part);
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (quint32 g = 0; g < static_cast<quint32>(glyphCount); ++g) {
        // Dropped glyphs get an entry too, with equal start and end: a 10-byte glyph 0, padded to
        // 12, then a dropped glyph 1 give 0, 12, 12.
        Put32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (!kept.count(g)) continue;
        newGlyf += outline(g);
        newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
    }
    Put32(newLoca, static_cast<quint32>(newGlyf.size()));
    // newLoca has 32-bit entries even if the font's own were short.
    Set16(head, 50, 1);  // long loca offsets
    Set16(head, 8, 0);   // the checksum adjustment, set for the whole file
    Set16(head, 10, 0);

    std::map<QByteArray, QByteArray> tables = {
        {"glyf", newGlyf}, {"head", head}, {"loca", newLoca}, {"maxp", maxp}};
    for (const char* tag : {"hhea", "hmtx", "cvt ", "fpgm", "prep"}) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty()) tables.emplace(tag, table);
    }
    // The hinting tables are optional, but without these metrics there is no subset.
    if (!tables.count("hhea") || !tables.count("hmtx")) return {};
    return SfntFile(std::move(tables));
}

}  // namespace platform
