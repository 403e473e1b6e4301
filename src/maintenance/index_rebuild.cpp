#include "maintenance/index_rebuild.h"

#include <exception>

#include "core/session.h"
#include "core/store/archive_files.h"
#include "core/value_domains.h"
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
    try {
        for (const RebuildListEntry& entry : kRebuildList) {
            if (reduced && !entry.reduced) continue;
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
