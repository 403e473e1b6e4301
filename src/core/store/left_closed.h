// The archives of the session that a failed open left closed (session_archives.h), each with
// what the status check tells of a use of it until it is opened: the status check
// (core::CheckIsamStatus) asks for those words by the archive's number, and the session's
// opens and closes keep and forget them.
//
//   store::KeepLeftClosed(Archive::Counters, core::ArchiveInUseText("2024ABpr"));
//   store::LeftClosedText(core::kArchiveCounters)   // those words; "" once it is opened
#pragma once

#include <QString>

#include "core/store/archive.h"

namespace core::store {

// Keeps `archive` as left closed, a use of it told `words`.
void KeepLeftClosed(Archive archive, const QString& words);
// Forgets it: opened, or closed on purpose.
void ForgetLeftClosed(Archive archive);
bool IsLeftClosed(Archive archive);
// The words of the archive left closed whose number in the status check is `archiveNumber`;
// "" for any other archive.
QString LeftClosedText(int archiveNumber);

}  // namespace core::store
