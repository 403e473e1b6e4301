#include "maintenance/chart_rebuild.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/record_copies.h"
#include "core/session.h"
#include "isam/archive_replace.h"

namespace maintenance {
namespace {

constexpr int kCreatePosition = 867;
constexpr int kOpenCopyPosition = 951;
constexpr int kWritePosition = 952;
constexpr int kCloseCopyPosition = 954;
constexpr int kCloseChartPosition = 955;
constexpr int kOpenChartPosition = 3710;

const QString kInUse = QStringLiteral(
    "L'archivio del piano dei conti non è stato ricostruito: un archivio è in uso su un'altra "
    "postazione.");
const QString kNotCopied = QStringLiteral(
    "L'archivio del piano dei conti non è stato ricostruito: la copia non è completa. "
    "L'archivio è rimasto com'era.");

// Copies every entry of the open chart into the open copy, in one batch; true when every
// entry was read and written and the batch committed.
bool CopyEntries(std::int32_t copy) {
    core::DeferStatusReports deferred;  // no message while the batch is open
    isam::Batch batch(copy);
    if (batch.status() != isam::kOk) return false;
    core::PositionBeforeFirst(core::gChartFile, 0);
    QString id;
    int read = 0;
    while ((read = core::ReadRecord(core::gChartFile, 0, core::kReadNext, QString(), core::gChartEntryReadBuffer, &id)) ==
           isam::kOk) {
        core::CopyChartEntryReadBuffer();
        core::WriteRecord(copy, id, core::gChartEntryWriteBuffer, core::kWriteAdd);
        core::CheckIsamStatus(core::kOpWrite, core::kArchiveChart, kWritePosition);
        if (core::gIsamStatus != isam::kOk) return false;
    }
    return read == isam::kNotFound && batch.Commit() == isam::kOk;
}

}  // namespace

bool RebuildChartByCopy(QString* failure) {
    failure->clear();
    const QString copyName = core::CommonArchiveName(QStringLiteral("temppc"));
    const QString chartName = core::YearArchiveName(QStringLiteral("pc"));
    // The copy of an earlier run goes first; one that another workstation has open is its
    // run's, and is left to it.
    if (core::KillArchive(copyName) == isam::kBusy) {
        *failure = kInUse;
        return false;
    }
    core::CreateArchive<core::ChartEntryRecord>(copyName);
    core::CheckIsamStatus(core::kOpCreate, core::kArchiveChart, kCreatePosition);
    if (core::gIsamStatus != isam::kOk) return false;
    std::int32_t copy = 0;
    core::OpenArchive(copyName, copy);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveChart, kOpenCopyPosition);
    if (core::gIsamStatus != isam::kOk) return false;

    bool copied = false;
    if (core::OpenArchive(chartName, core::gChartFile) == isam::kOk) {
        copied = CopyEntries(copy);
        core::CloseArchive(core::gChartFile);
        core::CheckIsamStatus(core::kOpClose, core::kArchiveChart, kCloseChartPosition);
    } else {
        core::CheckIsamStatus(core::kOpOpen, core::kArchiveChart, kOpenChartPosition);
    }
    // The copy stays open until it has taken the chart's place, so that no other run can
    // remove or refill it meanwhile.
    bool replaced = false;
    if (copied && isam::CheckArchive(copyName.toStdString()) == isam::kOk) {
        const int status =
            isam::ReplaceArchives({{copyName.toStdString(), chartName.toStdString()}});
        replaced = status == isam::kOk;
        if (status == isam::kBusy) *failure = kInUse;
    }
    if (!replaced && failure->isEmpty()) *failure = kNotCopied;
    core::CloseArchive(copy);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveChart, kCloseCopyPosition);
    return replaced;
}

}  // namespace maintenance
