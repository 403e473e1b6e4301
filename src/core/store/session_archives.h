// The archives that stay open for the session ("dataz", "civa", "ct", "pc", "pr"): opened when
// the program starts or a company and year is chosen, closed when another is chosen or the
// program ends (SessionArchivesClosed closes and reopens them around a piece of work). Each
// open and close is checked with its archive and the caller's position and answers its status
// (a scope of OpenArchives uses these archives as they are, never opening or closing them).
//
//   if (store::OpenForSession(Archive::Companies, 113) != isam::kOk) return refuse();
//   store::CloseForSession(Archive::Chart, 1291);
#pragma once

#include "core/store/archive_list.h"

namespace core::store {

int OpenForSession(Archive archive, int position);
int CloseForSession(Archive archive, int position);

}  // namespace core::store
