/*
 * Opens and closes the session's archives and remembers those that an open left closed, so that a
 * later use can try them again. Both the session's open and the retry pass their status through
 * Keep, which sets or clears that mark. Handle retries a marked archive before it gives out its
 * slot.
 */
#include "core/store/session_archives.h"

#include <QFileInfo>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/store/archive_access.h"
#include "core/store/archive_table.h"
#include "core/store/left_closed.h"
#include "isam/wait_budget.h"
#include "platform/control_characters.h"

namespace core::store {

namespace {

// Keeps the archive left closed when its open failed with `status`, with the words of a use
// of it; forgets it when it was opened.
int Keep(Archive archive, int status) {
    if (status == isam::kOk) {
        ForgetLeftClosed(archive);
        return status;
    }
    const QString name = QFileInfo(FileName(archive)).fileName();
    KeepLeftClosed(archive,
                   status == isam::kBusy
                       ? ArchiveInUseText(LastBusyArchiveName())
                       : QStringLiteral("L'archivio %1 non si è potuto riaprire: scegliere di "
                                        "nuovo l'azienda (Azienda, \"Scelta azienda\").")
                             .arg(platform::ReadableName(name)));
    return status;
}

}  // namespace

int OpenForSession(Archive archive, int position) {
    return Keep(archive, detail::OpenWithChecks(archive, position));
}

int CloseForSession(Archive archive, int position) {
    // Cleared whatever the close then answers: a mark left standing would make the next Handle
    // open an archive that was closed on purpose.
    ForgetLeftClosed(archive);
    return detail::CloseWithCheck(archive, position);
}

void OpenAgainIfLeftClosed(Archive archive) {
    // An archive without the mark costs a use no more than this test.
    if (!IsLeftClosed(archive)) return;
    const isam::WaitBudget open(LockWaitLimit());
    Keep(archive, OpenArchive(FileName(archive), detail::Slot(archive)));
}

std::int32_t& Handle(Archive archive) {
    OpenAgainIfLeftClosed(archive);
    return detail::Slot(archive);
}

}  // namespace core::store
