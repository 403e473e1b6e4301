// The three archives that stay open while a company is in use (chart of accounts, counters,
// company-year record), closed and opened again around the operations that create or copy
// another company's archives, so that the company in use stays current.
#pragma once

#include "core/store/session_closed.h"

namespace companies {

// Status-check positions of the three calls: chart "pc", counters "pr", company-year "ct".
struct CompanyArchivePositions {
    int chart;
    int counters;
    int companyYear;
};

// Closes the three archives (in that order) at `close`; they are opened again, in the same
// order, at `reopen` when the scope answered ends.
core::store::SessionArchivesClosed CompanyInUseArchivesClosed(const CompanyArchivePositions& close,
                                                             const CompanyArchivePositions& reopen);

// Reads the record of the company in use back into the store's record of it when it goes
// out of scope: the operations that look up or choose other companies leave it as they found
// it on every way out.
class KeepCompanyInUseRecord {
public:
    KeepCompanyInUseRecord() = default;
    ~KeepCompanyInUseRecord();
    KeepCompanyInUseRecord(const KeepCompanyInUseRecord&) = delete;
    KeepCompanyInUseRecord& operator=(const KeepCompanyInUseRecord&) = delete;
};

}  // namespace companies
