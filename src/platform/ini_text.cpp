#include "platform/ini_text.h"

#include <QStringDecoder>
#include <QStringList>
#include <utility>

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// One line of the text from `at`, which it moves past the line: its start, its length and
// the place of its first "=" outside quotes (-1 when none), all in the whole text. Blank lines
// and comments are passed over; false at the end of the text.
struct Line {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

bool NextLine(QByteArrayView text, qsizetype& at, Line& line) {
    const qsizetype size = text.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = at;
    while (start < size && IsBlank(text[start])) ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = text[i++];
        if (c == '=') {
            if (!inQuotes && line.equals == -1) line.equals = i - 1;
        } else if (IsLineEnd(c)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            // The next character is escaped; an escaped line end may be two characters.
            if (i < size) {
                const char escaped = text[i++];
                if (i < size && IsLineEnd(escaped) && IsLineEnd(text[i]) && text[i] != escaped) ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < size && !IsLineEnd(text[i])) ++i;
                while (i < size && IsBlank(text[i])) ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    at = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A group's or a key's name: "%XX" and "%UXXXX" decoded, "\" read as "/".
QString KeyName(QByteArrayView bytes) {
    const QString text = QString::fromUtf8(bytes);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == text.size() - 1) {
            name += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + 1 + (wide ? 1 : 0);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits > text.size()
                                ? 0
                                : QStringView(text).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

// Leaves out the blanks at the end of `text` from `limit` on.
void ChopTrailingBlanks(QString& text, qsizetype limit) {
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) text.chop(1);
}

// "@@" at the start stands for "@".
QString Unescaped(QString text) {
    if (text.startsWith(QLatin1String("@@"))) text.remove(0, 1);
    return text;
}

char SimpleEscape(char c) {
    switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        case '"':
        case '?':
        case '\'':
        case '\\':
            return c;
        default:
            return 0;
    }
}

// A value's text: its escapes, quotes and blanks read, a list's items joined by ",".
QString Value(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString current;
    QStringList items;
    bool list = false;
    bool inQuotes = false;
    bool quoted = false;
    // Blanks at the end of the current text are left out from here on (none that an escape or
    // a quoted part wrote).
    qsizetype keep = 0;
    // False once the text ended inside an escape: its blanks then stay.
    bool chop = true;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
        keep = current.size();
    };
    skipBlanks();
    while (i < size && chop) {
        const char c = bytes[i];
        if (c == '\\') {
            if (++i >= size) {
                chop = false;
                break;
            }
            const char escaped = bytes[i++];
            if (const char plain = SimpleEscape(escaped)) {
                current += QLatin1Char(plain);
            } else if ((escaped == 'x' && i < size && HexDigit(bytes[i]) >= 0) ||
                       (escaped >= '0' && escaped <= '7')) {
                const bool hex = escaped == 'x';
                char16_t code = hex ? 0 : char16_t(escaped - '0');
                while (i < size &&
                       (hex ? HexDigit(bytes[i]) >= 0 : bytes[i] >= '0' && bytes[i] <= '7')) {
                    code = hex ? char16_t((code << 4) + HexDigit(bytes[i]))
                               : char16_t((code << 3) + (bytes[i] - '0'));
                    ++i;
                }
                current += QChar(code);
                if (i >= size) chop = false;
            } else if (escaped == 'x') {
                if (i >= size) chop = false;
            } else if (IsLineEnd(escaped)) {
                if (i < size && IsLineEnd(bytes[i]) && bytes[i] != escaped) ++i;
            }
            keep = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted) ChopTrailingBlanks(current, keep);
            list = true;
            items << Unescaped(std::exchange(current, QString()));
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < size && bytes[end] != '\\' && bytes[end] != '"' && bytes[end] != ',')
                ++end;
            current += utf8(bytes.sliced(i, end - i));
            i = end;
        }
    }
    if (chop && !quoted) ChopTrailingBlanks(current, keep);
    if (!list) return Unescaped(current);
    items << Unescaped(current);
    return items.join(u',');
}

}  // namespace

std::map<QString, QString> ParseIniText(QByteArrayView bytes) {
    if (bytes.startsWith("\xef\xbb\xbf")) bytes = bytes.sliced(3);
    std::map<QString, QString> settings;
    QString group;  // "" or the group's name and "/"
    qsizetype at = 0;
    Line line;
    while (NextLine(bytes, at, line)) {
        const QByteArrayView text = bytes.sliced(line.start, line.length);
        if (text.startsWith('[')) {
            qsizetype close = text.indexOf(']');
            if (close < 0) close = text.size();
            const QByteArrayView name = text.first(close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                group.clear();
            } else {
                group = name.compare("%general", Qt::CaseInsensitive) == 0
                            ? QString::fromLatin1(name.sliced(1))
                            : KeyName(name);
                group += u'/';
            }
            continue;
        }
        if (line.equals < 0) continue;
        const qsizetype equals = line.equals - line.start;
        settings[group + KeyName(text.first(equals).trimmed())] = Value(text.sliced(equals + 1));
    }
    return settings;
}

}  // namespace platform
