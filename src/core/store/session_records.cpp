/*
 * Holds three records in memory and hands them out by const reference, so a reference taken
 * earlier shows the new values after a later keep or read.
 */
#include "core/store/session_records.h"

#include "core/store/finds.h"

namespace core::store {

namespace {
// The records the session keeps read.
CompanyRecord gCompanyInUse;
ParametersRecord gSessionParameters;
// Stands as default constructed until a first ReadNotesParameters finds the record.
NotesParametersRecord gNotesParameters;
}  // namespace

const CompanyRecord& CompanyInUse() { return gCompanyInUse; }

void KeepCompanyInUse(const CompanyRecord& company) { gCompanyInUse = company; }

const ParametersRecord& SessionParameters() { return gSessionParameters; }

void UseSessionParameters(const ParametersRecord& parameters) { gSessionParameters = parameters; }

}  // namespace core::store

namespace core::store {

const NotesParametersRecord& NotesParameters() { return gNotesParameters; }

int ReadNotesParameters(int position) {
    const auto look = FindId<NotesParametersRecord>(QStringLiteral("1"));
    // Replaced only when found, while the status is checked in either case.
    if (look) gNotesParameters = *look;
    return CheckStatus(look.status, kOpRead, kArchiveNotesParameters, position);
}

}  // namespace core::store
