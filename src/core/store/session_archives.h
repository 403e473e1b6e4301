// The archives that stay open for the session ("dataz", "civa", "ct", "pc", "pr"): opened when
// the program starts or a company and year is chosen, closed when another is chosen or the
// program ends (SessionArchivesClosed closes and reopens them around a piece of work). Each
// open and close is checked with its archive and the caller's position and answers its status
// (a scope of OpenArchives uses these archives as they are, never opening or closing them).
//
//   if (store::OpenForSession(Archive::Companies, 113) != isam::kOk) return refuse();
//   store::CloseForSession(Archive::Chart, 1291);
#pragma once

#include <QString>
#include <future>
#include <initializer_list>

#include "core/store/archive_list.h"

namespace core::store {

int OpenForSession(Archive archive, int position);
int CloseForSession(Archive archive, int position);

// Opens and closes on a thread, in the archive library alone, the common archives `archives`
// of the data folder `dataDir`: no check, no message, no status kept, nothing created, no
// handle of the session touched. The library keeps their connections warm (their settings
// made and their columns checked) for the next open of the same files, so that an open made
// afterwards with its checks finds them ready; one that cannot be opened is simply not kept.
// The future is ready once they are closed. GUI thread.
std::future<void> WarmCommonArchives(const QString& dataDir,
                                     std::initializer_list<Archive> archives);

}  // namespace core::store
