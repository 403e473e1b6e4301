/*
 * Reads one side's deadlines in due-date order and hands each, with its party's name, to the
 * caller's visitor. The watch is set up before the archive is opened, so it spans the whole read.
 */
#include "deadlines/windows/deadline_lists.h"

#include "core/archive_status.h"
#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"

namespace deadlines {

namespace {
// Status-check positions: the deadlines of the list, and a party's name.
constexpr int kListReadPosition = 24037;
constexpr int kPartyReadPosition = 24038;
}  // namespace

bool ReadDeadlineList(DeadlineSide side, const QString& fromKey,
                      const std::function<bool(const Deadline& deadline, bool atKey,
                                               const QString& partyName)>& visit) {
    const core::ArchiveReadWatch reads;
    const core::store::OpenArchives open({SideArchive(side)});
    if (!open.opened()) return false;
    {
        const core::store::ReadSnapshot snapshot({SideArchive(side), core::store::Archive::Chart});
        core::store::NameCache names(kPartyReadPosition);  // a failed name told there, once
        const int status =
            ScanDeadlines(side, kDueDate, fromKey, [&](const Deadline& deadline, bool atKey) {
                const QString& name = names.ChartName(deadline.partyCode);
                // The name is fetched first, so a failure on it is seen here: the visitor gets no
                // line with a missing name, and the scan ends.
                return !reads.Failed() && visit(deadline, atKey, name);
            });
        core::CheckStatus(status, core::kOpRead, Info(side).archive, kListReadPosition);
    }
    // A visitor that stops early still gets true; only a failed read gives false.
    return !reads.Failed();
}

}  // namespace deadlines
