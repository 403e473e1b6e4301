// The company list "dataz": 380 slots keyed by a two-letter company code, each holding a
// company or free (empty name). The list is opened at start on gCompanyFile and stays open;
// these are the ways the program reads and rewrites it. gCompanyReadBuffer holds, from the
// company choice on, the record of the company in use (gCompanyCode).
#pragma once

#include <QString>
#include <QStringList>

#include "core/records/company_record.h"

namespace companies {

// The names of the companies, in the order of the name index; free slots are left out.
QStringList ListCompanyNames();

// Finds a company by its name (exact, as the name index compares). On success the record
// and its code are returned; gIsamStatus holds the status either way.
bool FindCompanyByName(const QString& name, core::CompanyRecord& record, QString& code);

// Reads a company by its code; the status (also in gIsamStatus).
int ReadCompanyByCode(const QString& code, core::CompanyRecord& record);

// The slot for a new company: the first never used free slot in code order, else the first
// free slot; "" when every slot holds a company.
QString ChooseFreeSlot();

// Rewrites a slot (mode 2) with gCompanyWriteBuffer; the status.
int RewriteCompany(const QString& code);

// Reads the record of the company in use (gCompanyCode) back into gCompanyReadBuffer, after
// a window read other companies into it.
void ReloadCurrentCompany();

}  // namespace companies
