#include "core/store/session_records.h"

#include "core/archives.h"

namespace core::store {

const CompanyRecord& CompanyInUse() { return gCompanyReadBuffer; }

const ParametersRecord& SessionParameters() { return gParametersReadBuffer; }

void UseSessionParameters(const ParametersRecord& parameters) { gParametersReadBuffer = parameters; }

}  // namespace core::store
