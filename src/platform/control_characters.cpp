#include "platform/control_characters.h"

#include "platform/line_characters.h"

namespace platform {

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (BreaksLine(c)) c = QLatin1Char(' ');
    return text;
}

QString ReadableName(const QString& name) {
    if (name.size() <= kReadableNameLength) return BlankControlCharacters(name);
    // A cut never splits a character of two UTF-16 units.
    qsizetype head = kReadableNameLength / 2 - 1;
    if (name[head - 1].isHighSurrogate()) --head;
    qsizetype tail = name.size() - kReadableNameLength / 2;
    if (name[tail].isLowSurrogate()) ++tail;
    return BlankControlCharacters(name.left(head) + QChar(0x2026) + name.mid(tail));
}

}  // namespace platform
