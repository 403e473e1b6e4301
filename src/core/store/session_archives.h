// The archives that stay open for the session ("dataz", "civa", "ct", "pc", "pr"): opened when
// the program starts or a company and year is chosen, closed when another is chosen or the
// program ends (SessionArchivesClosed closes and reopens them around a piece of work). Each
// open and close is checked with its archive and the caller's position and answers its status
// (a scope of OpenArchives uses these archives as they are, never opening or closing them).
//
//   if (store::OpenForSession(Archive::Companies, 113) != isam::kOk) return refuse();
//   store::CloseForSession(Archive::Chart, 1291);
//
// An open that fails (another workstation holding the archive past the bound, or a wait the
// user stopped, a disk error) leaves the archive closed until its next use: Handle() opens it
// again first (unchecked, its waits within one bound, core::LockWaitLimit()), and while that
// fails the use answers isam::kBadHandle, which the status check tells in words, never as a raw
// status (left_closed.h): "L'archivio 2024ABpr è in uso su un'altra postazione: riprovare tra
// qualche istante." (core::ArchiveInUseText) when another workstation held it at its last open,
// else "L'archivio 2024ABpr non si è potuto riaprire: scegliere di nuovo l'azienda (Azienda,
// "Scelta azienda").". A close for the session ends that: an archive closed on purpose is
// opened only by its next OpenForSession.
#pragma once

#include "core/store/archive_list.h"

namespace core::store {

int OpenForSession(Archive archive, int position);
int CloseForSession(Archive archive, int position);

// Opens the archive again when an open for the session left it closed (see above): the use's
// handle is then the archive's, or 0 while it still cannot be opened. store::Handle
// (archive_list.h), defined with these calls, calls it.
void OpenAgainIfLeftClosed(Archive archive);

}  // namespace core::store
