#include "platform/windows1252.h"

#include <array>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F; the undefined ones map to the control character of the same number.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte of one UTF-16 unit that is not part of a surrogate pair; -1 when it has none.
int ByteOf(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
    for (int i = 0; i < int(kHighTable.size()); ++i)
        if (kHighTable[i] == unit) return 0x80 + i;
    return -1;
}

template <class Take>
void ForEachCharacter(const QString& text, Take take) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside the code page
            take(-1);
            continue;
        }
        take(ByteOf(c.unicode()));
    }
}

}  // namespace

QByteArray ToWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    ForEachCharacter(text, [&](int byte) { bytes.append(byte < 0 ? '?' : char(byte)); });
    return bytes;
}

QString FromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kHighTable[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QString InWindows1252(const QString& text) { return FromWindows1252(ToWindows1252(text)); }

QString UpperCaseSingleByte(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = QChar(char16_t(u - 0x20));
        else if (u == 0xFF)
            c = QChar(char16_t(0x0178));  // ÿ -> Ÿ
        else if (u == 0x0161 || u == 0x0153 || u == 0x017E)
            c = QChar(char16_t(u - 1));   // š -> Š, œ -> Œ, ž -> Ž
    }
    return upper;
}

}  // namespace platform
