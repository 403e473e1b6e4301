#include "platform/control_characters.h"

#include <QDir>

#include "platform/line_characters.h"

namespace platform {

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (BreaksLine(c)) c = QLatin1Char(' ');
    return text;
}

QString QuotedName(const QString& path) {
    const QString shown = BlankControlCharacters(QDir::toNativeSeparators(QDir::cleanPath(path)));
    if (shown.size() <= kQuotedNameLength) return shown;
    QString tail = shown.right(kQuotedNameLength - 1);
    if (tail.front().isLowSurrogate()) tail.remove(0, 1);  // not half a character
    return QChar(0x2026) + tail;
}

}  // namespace platform
