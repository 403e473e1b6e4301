#include "core/activity_log.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

#include "core/runtime.h"
#include "core/session.h"
#include "platform/control_characters.h"

namespace core {

QString gLogMessage;

namespace {

constexpr QByteArrayView kRule = "---------------\r\n";
// The line of the day and the time of an entry, as "dd/MM/yyyy HH:mm:ss" writes them: '0'
// stands for a digit.
constexpr QByteArrayView kDateLine = "00/00/0000 00:00:00\r\n";

// The logs found with something else in their place that the user has been told of.
QSet<QString>& ToldLogs() {
    static QSet<QString> told;
    return told;
}

// The line that begins `from`, its CR LF included: its length, 0 when `from` ends before it
// does, -1 when it ends in a line feed without a carriage return.
qsizetype LineLength(QByteArrayView from) {
    const qsizetype feed = from.indexOf('\n');
    if (feed < 0) return 0;
    return feed > 0 && from[feed - 1] == '\r' ? feed + 1 : -1;
}

// Whether `text` is the line `shape` (its '0's any digits), or as much of it as `text` holds
// when not `whole`.
bool Fits(QByteArrayView text, QByteArrayView shape, bool whole) {
    if (whole ? text.size() != shape.size() : text.size() >= shape.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

// A message on one line in UTF-8: its characters that break a line blanked
// (platform::BlankControlCharacters).
QByteArray OneLine(const QString& message) {
    return platform::BlankControlCharacters(message).toUtf8();
}

// Whether the byte is one of those that end a character of several bytes in UTF-8.
bool Continues(char byte) { return (byte & 0xC0) == 0x80; }

// The message of an entry as its writer makes it of `message` (its CR LF left out): on one line,
// in UTF-8, within kLogMessageMostBytes - a longer one cut at the end of a character, "…"
// marking the cut. The one rule of a message: a log's entries are judged by it (IsMessage).
QByteArray MessageOf(const QString& message) {
    QByteArray text = OneLine(message);
    if (text.size() <= kLogMessageMostBytes) return text;
    const QByteArray mark = OneLine(QString(QChar(0x2026)));
    qsizetype end = kLogMessageMostBytes - mark.size();
    while (end > 0 && Continues(text[end])) --end;  // the character that `end` would cut
    text.truncate(end);
    return text + mark;
}

// Whether `text` is a message as its writer makes one: the message MessageOf makes of it.
bool IsMessage(QByteArrayView text) {
    if (text.size() > kLogMessageMostBytes) return false;
    // Printable ASCII, most messages, is as written, and needs no conversion to tell it.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }) ||
           MessageOf(QString::fromUtf8(text)) == text;
}

// Whether `text`, the message line of an entry that ends before its line feed, is what an append
// that did not finish leaves of a message its writer makes (IsMessage): the message cut anywhere,
// within a character of several bytes, or after its whole characters and its CR.
bool IsCutMessage(QByteArrayView text) {
    const bool returned = text.endsWith('\r');
    if (returned) text.chop(1);
    if (text.size() > kLogMessageMostBytes) return false;
    // The character the cut went through: its first byte and those after it that were written.
    qsizetype first = text.size();
    while (first > 0 && text.size() - first < 3 && Continues(text[first - 1])) --first;
    if (first > 0) --first;
    const uchar lead = uchar(first < text.size() ? text[first] : 0);
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (first == text.size() || text.size() - first >= length) return IsMessage(text);  // none cut
    if (returned || !IsMessage(text.first(first))) return false;
    // The character cut is the start of one its writer writes: made whole with the least or
    // the most that its next bytes can hold, it is a message too.
    for (const char next : {'\x80', '\xBF'}) {
        QByteArray character = text.sliced(first).toByteArray();
        character.append(length - character.size(), next);
        if (IsMessage(character)) return true;
    }
    return false;
}

}  // namespace

platform::DataWrite AppendActivityLog() {
    const QString rule = QString::fromLatin1(kRule.data(), kRule.size());
    // The day and the time of the entry from one reading of the clock (gToday is the day the
    // session began).
    const QString dateLine =
        runtime::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n");
    const QByteArray entry =
        (rule + dateLine).toUtf8() + MessageOf(gLogMessage) + "\r\n" + rule.toUtf8();
    const platform::DataWrite logged = platform::AppendDataFileWithin(
        gDataDir + gYear + gCompanyCode + QStringLiteral("--.isx"), entry, kActivityLogMostBytes,
        kActivityLogKeptBytes, EntryLength);
    if (logged.written()) ToldLogs().remove(logged.path);
    return logged;
}

qsizetype EntryLength(QByteArrayView from) {
    // The four lines: the rule, the day and time, the message, the rule.
    const QByteArrayView shapes[] = {kRule, kDateLine, {}, kRule};
    qsizetype length = 0;
    for (const QByteArrayView shape : shapes) {
        const QByteArrayView rest = from.sliced(length);
        const qsizetype size = LineLength(rest);
        if (size < 0) return -1;
        // A line not ended within `from` asks for more of it, unless what there is of it is
        // none of the line due, or the message cut where no append leaves it.
        const QByteArrayView line = size > 0 ? rest.first(size) : rest;
        const bool due = !shape.isEmpty() ? Fits(line, shape, size > 0)
                         : size > 0       ? IsMessage(line.chopped(2))  // its CR LF
                                          : IsCutMessage(line);
        if (!due) return -1;
        if (size == 0) return 0;
        length += size;
    }
    return length;
}

bool TellRefusedLog(const platform::DataWrite& logged) {
    if (!logged.standsInItsPlace() || ToldLogs().contains(logged.path)) return false;
    ToldLogs().insert(logged.path);
    return true;
}

}  // namespace core
