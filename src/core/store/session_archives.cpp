#include "core/store/session_archives.h"

#include <QFileInfo>
#include <map>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/store/archive_access.h"
#include "core/store/archive_table.h"
#include "isam/wait_budget.h"
#include "platform/control_characters.h"

namespace core::store {

namespace {

// How the last open of an archive left closed failed: its status, and the archive another
// workstation held when that was isam::kBusy.
struct FailedOpen {
    int status;
    QString busyArchive;
};

// The archives of the session left closed by a failed open, until they are opened or closed.
std::map<Archive, FailedOpen>& LeftClosed() {
    static std::map<Archive, FailedOpen> left;
    return left;
}

void Keep(Archive archive, int status) {
    if (status == isam::kOk) {
        LeftClosed().erase(archive);
        return;
    }
    LeftClosed()[archive] = {status, status == isam::kBusy ? LastBusyArchiveName() : QString()};
}

}  // namespace

int OpenForSession(Archive archive, int position) {
    const int status = detail::OpenWithChecks(archive, position);
    Keep(archive, status);
    return status;
}

int CloseForSession(Archive archive, int position) {
    LeftClosed().erase(archive);
    return detail::CloseWithCheck(archive, position);
}

void OpenAgainIfLeftClosed(Archive archive) {
    if (!LeftClosed().contains(archive)) return;
    const isam::WaitBudget open(LockWaitLimit());
    Keep(archive, OpenArchive(FileName(archive), detail::Slot(archive)));
}

QString LeftClosedText(int archiveNumber) {
    for (const auto& [archive, failed] : LeftClosed()) {
        if (Number(archive) != archiveNumber) continue;
        if (failed.status == isam::kBusy) return ArchiveInUseText(failed.busyArchive);
        return QStringLiteral("L'archivio %1 non si è potuto riaprire: scegliere di nuovo "
                              "l'azienda (Azienda, \"Scelta azienda\").")
            .arg(platform::ReadableName(QFileInfo(FileName(archive)).fileName()));
    }
    return QString();
}

}  // namespace core::store
