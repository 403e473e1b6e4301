// Every archive the program keeps, as the store names it: the session handle it is open on
// (the store's own, reached through Handle), its number in the status check, how its name is
// built, and the open and close positions its opens and closes report with. The record type
// of each archive names it too (its kArchive, declared with the record), so that a typed call
// needs no handle:
//
//   store::Handle(store::Archive::SalesVat)          // the handle "iv" is open on
//   store::ArchiveOf<core::ChartEntryRecord>::kArchive  // store::Archive::Chart
//   store::Number(store::Archive::Chart)             // core::kArchiveChart (1)
#pragma once

#include <QString>
#include <cstdint>

#include "core/store/archive.h"

namespace core {
struct ArchiveKind;
}

namespace core::store {

// The session's handle the archive is open on (0 while it is not open). An archive of the
// session that a failed open left closed is opened again first (session_archives.h).
std::int32_t& Handle(Archive archive);
// Its number in the status check (core/archive_status.h).
int Number(Archive archive);
// True for the archives that stay open for the session: a scope uses them as they are.
bool StaysOpen(Archive archive);
// The archive's file name for the company and year in use.
QString FileName(Archive archive);
// Its kind in the catalogue of every archive (core/archive_catalogue.h), found by how its name
// is built: the layout and the value table the store judges its writes by.
const ArchiveKind* KindOf(Archive archive);

// The archive of a record type: the one the record declares beside its fields (kArchive).
template <class R>
struct ArchiveOf {
    static constexpr Archive kArchive = R::kArchive;
};

// The session handle of R's archive.
template <class R>
std::int32_t SessionHandle() {
    return Handle(ArchiveOf<R>::kArchive);
}

}  // namespace core::store
