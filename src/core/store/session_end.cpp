/*
 * Closes the five session archives, then writes the company's name to a file, whose outcome alone
 * decides the answer.
 */
#include "core/store/session_end.h"

#include "core/data_file_refusal.h"
#include "core/session.h"
#include "core/store/archive_table.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/wait_cursor.h"

namespace core::store {

bool CloseSessionArchives() {
    WaitCursor hourglass;
    for (Archive archive : {Archive::Companies, Archive::VatCodes, Archive::CompanyYear,
                            Archive::Chart, Archive::Counters})
        CloseForSession(archive, detail::Entry(archive).closePosition);
    // The name comes from the record kept in memory, so it is still there once the archives are
    // closed.
    const platform::DataWrite www =
        platform::ReplaceDataFile(gDataDir + QStringLiteral("www"),
                                  (CompanyInUse().companyName + QStringLiteral("\r\n")).toUtf8());
    RefuseUnwritable(www);
    return www.written();
}

}  // namespace core::store
