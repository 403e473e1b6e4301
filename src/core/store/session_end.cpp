#include "core/store/session_end.h"

#include <QFile>

#include "core/session.h"
#include "core/store/archive_table.h"
#include "core/store/session_records.h"
#include "core/wait_cursor.h"

namespace core::store {

bool CloseSessionArchives() {
    WaitCursor hourglass;
    for (Archive archive : {Archive::Companies, Archive::VatCodes, Archive::CompanyYear,
                            Archive::Chart, Archive::Counters})
        detail::CloseWithCheck(archive, detail::Entry(archive).closePosition);
    QFile www(gDataDir + QStringLiteral("www"));
    const bool written =
        www.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        www.write((CompanyInUse().companyName + QStringLiteral("\r\n")).toUtf8()) >= 0;
    return written;
}

}  // namespace core::store
