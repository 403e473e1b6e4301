/*
 * Pairs each of the three session archives with its own closing and reopening position, and
 * reloads the current company's record when a keeper ends.
 */
#include "companies/company_in_use.h"

#include "companies/company_list.h"

namespace companies {

// Hold the result in a named variable: a discarded one ends at once and reopens the archives
// before the work starts.
core::store::SessionArchivesClosed CompanyInUseArchivesClosed(const CompanyArchivePositions& close,
                                                             const CompanyArchivePositions& reopen) {
    using enum core::store::Archive;
    return core::store::SessionArchivesClosed(
        {{Chart, close.chart}, {Counters, close.counters}, {CompanyYear, close.companyYear}},
        {{Chart, reopen.chart}, {Counters, reopen.counters}, {CompanyYear, reopen.companyYear}});
}

// Callers declare the keeper first, so it is destroyed last, after the archives are open again.
KeepCompanyInUseRecord::~KeepCompanyInUseRecord() { ReloadCurrentCompany(); }

}  // namespace companies
