#include "maintenance/chart_rebuild.h"

#include "core/file_in_the_way_text.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"

namespace maintenance {
namespace {

namespace store = core::store;

constexpr int kCreatePosition = 867;
constexpr int kOpenCopyPosition = 951;
constexpr int kWritePosition = 952;
constexpr int kCloseCopyPosition = 954;
constexpr int kCloseChartPosition = 955;
constexpr int kOpenChartPosition = 3710;

const QString kInUse = QStringLiteral(
    "L'archivio del piano dei conti non è stato ricostruito: un archivio è in uso su un'altra "
    "postazione.");
const QString kNotRebuilt =
    QStringLiteral("L'archivio del piano dei conti non è stato ricostruito.\r\r");
const QString kNotCopied = QStringLiteral(
    "L'archivio del piano dei conti non è stato ricostruito: la copia non è completa. "
    "L'archivio è rimasto com'era.");

// Copies every entry of the open chart into the open copy, in one batch; true when every
// entry was read and written and the batch committed.
bool CopyEntries(std::int32_t chart, std::int32_t copy) {
    core::KeepFirstStatusReport deferred;  // no message while the batch is open
    isam::Batch batch(copy);
    if (batch.status() != isam::kOk) return false;
    bool written = true;
    const int read = store::ForEachInOrder<core::ChartEntryRecord>(
        core::kIdIndex,
        [&](const core::ChartEntryRecord& entry, const QString& id) {
            written = core::CheckStatus(store::Add(id, entry, copy), core::kOpWrite,
                                        core::kArchiveChart, kWritePosition) == isam::kOk;
            return written;
        },
        chart);
    return written && read == isam::kOk && batch.Commit() == isam::kOk;
}

}  // namespace

bool RebuildChartByCopy(QString* failure) {
    failure->clear();
    const QString copyName = core::CommonArchiveName(QStringLiteral("temppc"));
    const QString chartName = core::YearArchiveName(QStringLiteral("pc"));
    // The copy of an earlier run goes first; one that another workstation has open is its
    // run's, and is left to it.
    if (store::KillByName(copyName) == isam::kBusy) {
        *failure = kInUse;
        return false;
    }
    if (core::CheckStatus(store::CreateByName<core::ChartEntryRecord>(copyName), core::kOpCreate,
                          core::kArchiveChart, kCreatePosition) != isam::kOk)
        return false;
    // The copy stays open until it has taken the chart's place, so that no other run can
    // remove or refill it meanwhile.
    const store::ArchiveByName copy(copyName, core::kArchiveChart,
                                    {kOpenCopyPosition, kCloseCopyPosition});
    if (!copy.opened()) return false;

    bool copied = false;
    {
        store::ArchiveByName chart(chartName, core::kArchiveChart,
                                   {kOpenChartPosition, kCloseChartPosition});
        if (chart.opened()) copied = CopyEntries(chart.handle(), copy.handle());
    }
    bool replaced = false;
    if (copied && store::CheckArchive(copyName) == isam::kOk) {
        const int status = store::ReplaceArchives({{copyName, chartName}});
        replaced = status == isam::kOk;
        if (status == isam::kBusy) *failure = kInUse;
        if (status == isam::kFileInTheWay)
            *failure = kNotRebuilt + core::FileInTheWayText(isam::LastFileInTheWay());
    }
    if (!replaced && failure->isEmpty()) *failure = kNotCopied;
    return replaced;
}

}  // namespace maintenance
