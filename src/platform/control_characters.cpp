#include "platform/control_characters.h"

#include "platform/line_characters.h"

namespace platform {
namespace {

// `at` moved off the second half of a surrogate pair (by `step`), so that no character is
// split.
qsizetype Whole(const QString& text, qsizetype at, qsizetype step) {
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at + step : at;
}

}  // namespace

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (BreaksLine(c)) c = QLatin1Char(' ');
    return text;
}

QString ShownName(const QString& name) {
    if (name.size() <= kShownNameLength) return BlankControlCharacters(name);
    constexpr qsizetype kHead = kShownNameLength / 3;
    const qsizetype head = Whole(name, kHead, -1);
    const qsizetype tail = Whole(name, name.size() - (kShownNameLength - kHead - 1), 1);
    return BlankControlCharacters(name.left(head) + QChar(0x2026) + name.mid(tail));
}

}  // namespace platform
