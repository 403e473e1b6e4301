// The records the session keeps read, for the reports and windows that print or use them:
// the company in use (read when it was chosen, and again after its card is saved) and the
// parameters record "1" of "param" (read at the start and after each save of the parameters).
//
//   pages << store::CompanyInUse().companyName;
//   const double minimum = store::SessionParameters().minimumVatDebit;
#pragma once

#include "core/records/company_record.h"
#include "core/records/organiser_records.h"
#include "core/records/parameters_record.h"

namespace core::store {

const CompanyRecord& CompanyInUse();
// Keeps `company` as the record of the company in use (its choice, its saved card).
void KeepCompanyInUse(const CompanyRecord& company);
const ParametersRecord& SessionParameters();
// Puts `parameters` in force for the session (the defaults when the record cannot be read).
void UseSessionParameters(const ParametersRecord& parameters);

}  // namespace core::store

namespace core::store {

// The notes' look, record "1" of "parnot", as last read for the notes windows.
const NotesParametersRecord& NotesParameters();
// Reads record "1" on the open "parnot" into it, checked (5, 47, position); a failed read
// leaves it as it stood. Answers the read's status.
int ReadNotesParameters(int position);

}  // namespace core::store
