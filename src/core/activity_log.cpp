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

// Whether `line` (its CR LF included) is a message as an entry holds it: UTF-8 with no
// character that breaks a line, what the writer makes of any message.
bool IsMessageLine(QByteArrayView line) {
    const QByteArrayView text = line.chopped(2);  // its CR LF
    // Printable ASCII, most messages, is as written; anything else as the writer would make it.
    const bool printable = std::all_of(text.begin(), text.end(),
                                       [](char c) { return c >= ' ' && c <= '~'; });
    return printable ||
           platform::BlankControlCharacters(QString::fromUtf8(text)).toUtf8() == text;
}

}  // namespace

platform::DataWrite AppendActivityLog() {
    const QString rule = QString::fromLatin1(kRule.data(), kRule.size());
    // The day and the time of the entry from one reading of the clock (gToday is the day the
    // session began).
    const QString dateLine =
        runtime::Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n");
    const QByteArray entry = (rule + dateLine + platform::BlankControlCharacters(gLogMessage) +
                              QStringLiteral("\r\n") + rule)
                                 .toUtf8();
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
        // A line not ended within `from` asks for more of it, unless what there is of it
        // already differs from the line due.
        const QByteArrayView line = size > 0 ? rest.first(size) : rest;
        const bool due = shape.isEmpty() ? size == 0 || IsMessageLine(line)
                                         : Fits(line, shape, size > 0);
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
