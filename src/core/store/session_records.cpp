#include "core/store/session_records.h"

#include "core/archives.h"
#include "core/store/finds.h"

namespace core::store {

const CompanyRecord& CompanyInUse() { return gCompanyReadBuffer; }

void KeepCompanyInUse(const CompanyRecord& company) { gCompanyReadBuffer = company; }

const ParametersRecord& SessionParameters() { return gParametersReadBuffer; }

void UseSessionParameters(const ParametersRecord& parameters) { gParametersReadBuffer = parameters; }

}  // namespace core::store

namespace core::store {

const NotesParametersRecord& NotesParameters() { return gNotesParametersReadBuffer; }

int ReadNotesParameters(int position) {
    const auto look = FindId<NotesParametersRecord>(QStringLiteral("1"));
    if (look) gNotesParametersReadBuffer = *look;
    return CheckStatus(look.status, kOpRead, kArchiveNotesParameters, position);
}

}  // namespace core::store
