#include "maintenance/index_rebuild.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/archive_files.h"
#include "core/value_domains.h"
#include "isam/isam.h"
#include "maintenance/chart_rebuild.h"
#include "maintenance/session_archives.h"

namespace maintenance {
namespace {

// The status that counts neither as success nor as error.
constexpr int kNeitherStatus = 11;

// The line and the errors of one archive of the full sequence.
QString RebuildOne(IndexRebuilder& rebuilder, const RebuildListEntry& entry, bool reduced,
                   int& errors) {
    const QString fileName = RebuildFileName(entry);
    QString message;
    // The map's status is not looked at.
    if (!reduced && entry.mapFirst) rebuilder.VTMakeMap(fileName);
    int status = rebuilder.VTRebuild(fileName, message);
    if (!reduced && (status == 4 || status == 1)) {
        rebuilder.VTMakeMap(fileName);
        status = rebuilder.VTRebuild(fileName, message);
    }
    QString line;
    if (status == 0) {
        line = QStringLiteral("OK archivio ") + fileName;
    } else if (status != kNeitherStatus) {
        line = QStringLiteral("ERRORE ") + core::NumberText(status) + QStringLiteral("  su archivio ") +
               fileName;
        ++errors;
    } else {
        line = QStringLiteral("-- archivio ") + fileName;
    }
    // Both sequences count a rebuild that did not go through the whole file.
    if (message != QLatin1String(kEndOfFileMessage)) {
        line = QStringLiteral("ERRORE su archivio ") + fileName + QLatin1Char(' ') + message;
        ++errors;
    }
    return line;
}

// The archives of the company and year in use and the common ones that are not on the list
// and that another program changed (isam::kNotAsMade): rebuilt by the run as well, as the
// message of their open says.
std::vector<RebuildListEntry> NotAsMadeOffTheList() {
    std::vector<RebuildListEntry> entries;
    for (const core::ArchiveKind& kind : core::ArchiveKinds()) {
        if (kind.workingCopy) continue;
        const auto listed = std::find_if(
            std::begin(kRebuildList), std::end(kRebuildList), [&](const RebuildListEntry& entry) {
                return entry.scope == kind.scope && std::strcmp(entry.name, kind.name) == 0;
            });
        if (listed != std::end(kRebuildList)) continue;
        const RebuildListEntry entry{kind.name, kind.scope, false, true};
        const core::store::ArchiveByName probe(ArchiveOfDataFile(RebuildFileName(entry)), 0, {});
        if (probe.status() == isam::kNotAsMade) entries.push_back(entry);
    }
    return entries;
}

}  // namespace

QString RebuildFileName(const RebuildListEntry& entry) {
    const QString name = QString::fromLatin1(entry.name);
    QString archive;
    switch (entry.scope) {
    case ArchiveScope::Year:
        archive = core::YearArchiveName(name);
        break;
    case ArchiveScope::Company:
        archive = core::CompanyArchiveName(name);
        break;
    case ArchiveScope::Common:
        archive = core::CommonArchiveName(name);
        break;
    }
    return archive + QStringLiteral(".isd");
}

RebuildOutcome RebuildIndexes(IndexRebuilder& rebuilder, bool reduced) {
    RebuildOutcome outcome;
    if (!reduced) {
        // While the counters are still open: both write counters when they create archives.
        core::store::CreateBankCashArchives();
        core::store::EnsureAssetFiles();
    }
    const auto closed = SessionClosed(kRebuildPositions);
    const RebuildListEntry* current = nullptr;
    std::vector<RebuildListEntry> offTheList;
    try {
        for (const RebuildListEntry& entry : kRebuildList) {
            if (reduced && !entry.reduced) continue;
            current = &entry;
            outcome.lines << RebuildOne(rebuilder, entry, reduced, outcome.errors);
        }
        offTheList = NotAsMadeOffTheList();
        for (const RebuildListEntry& entry : offTheList) {
            current = &entry;
            outcome.lines << RebuildOne(rebuilder, entry, reduced, outcome.errors);
        }
        current = nullptr;
        if (!RebuildChartByCopy(&outcome.chartFailure)) ++outcome.errors;
    } catch (const std::exception& failure) {
        // A rebuilder that fails outright ends the run: what was done stays, the rest is not
        // tried, and the archives are opened again as after any run.
        outcome.interruption = QString::fromLocal8Bit(failure.what());
        if (current != nullptr) {
            outcome.lines << QStringLiteral("ERRORE su archivio ") + RebuildFileName(*current) +
                                 QLatin1Char(' ') + outcome.interruption;
        }
        ++outcome.errors;
    }
    return outcome;
}

}  // namespace maintenance
