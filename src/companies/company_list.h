// The company list "dataz": 380 slots keyed by a two-letter company code, each holding a
// company or free (empty name). The list is opened at start on its session handle and stays open;
// these are the ways the program reads and rewrites it. The store keeps, from the company
// choice on, the record of the company in use (gCompanyCode): core::store::CompanyInUse().
#pragma once

#include <QString>
#include <QStringList>

#include "core/records/company_record.h"
#include "core/store/finds.h"

namespace companies {

// The names of the companies, in the order of the name index; free slots are left out. A read
// that fails is told and ends the list.
QStringList ListCompanyNames();

// Finds a company by its name (exact, as the name index compares): the record, its code (id)
// and the status.
core::store::Found<core::CompanyRecord> FindCompanyByName(const QString& name);

// Reads a company by its code: the record and the status.
core::store::Found<core::CompanyRecord> ReadCompanyByCode(const QString& code);

// Rewrites a slot (mode 2) with `record`; the status.
int RewriteCompany(const QString& code, const core::CompanyRecord& record);

// Reads the record of the company in use (gCompanyCode) again into the store's record of
// the company in use (a failed read leaves it as it was).
void ReloadCurrentCompany();

}  // namespace companies
