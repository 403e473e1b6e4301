#include "core/activity_log.h"

#include <QDateTime>

#include "core/runtime.h"
#include "core/session.h"
#include "platform/control_characters.h"

namespace core {

QString gLogMessage;

namespace {

constexpr QByteArrayView kRule = "---------------\r\n";

// Whether `line` begins with a day as "dd/mm/yyyy" writes it (digits and the two slashes).
bool BeginsWithDay(QByteArrayView line) {
    constexpr QByteArrayView kShape = "00/00/0000";
    if (line.size() < kShape.size()) return false;
    for (qsizetype i = 0; i < kShape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (kShape[i] == '/' ? line[i] != '/' : !digit) return false;
    }
    return true;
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
    return platform::AppendDataFileWithin(
        gDataDir + gYear + gCompanyCode + QStringLiteral("--.isx"), entry, kActivityLogMostBytes,
        kActivityLogKeptBytes, FirstWholeEntry);
}

qsizetype FirstWholeEntry(QByteArrayView part) {
    for (qsizetype at = 0; (at = part.indexOf(kRule, at)) >= 0; ++at) {
        const bool lineStart = at == 0 || part[at - 1] == '\n';
        if (lineStart && BeginsWithDay(part.sliced(at + kRule.size()))) return at;
    }
    return -1;
}

}  // namespace core
