/*
 * Reads and rewrites company slots through the typed store calls, by name or by code, and
 * refreshes the store's record of the company in use.
 */
#include "companies/company_list.h"

#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"

namespace companies {

namespace store = core::store;
using core::CompanyRecord;

namespace {
constexpr int kCompanyListPosition = 1297;  // a failed read of the list
}  // namespace

QStringList ListCompanyNames() {
    QStringList names;
    const auto take = [&](const CompanyRecord& record) {
        if (!record.companyName.isEmpty()) names << record.companyName;
    };
    const int status = store::ForEachInOrder<CompanyRecord>(CompanyRecord::kNameIndex, take);
    // Checked after the scan, so the names gathered before a failure are still returned.
    core::CheckStatus(status, core::kOpRead, core::kArchiveCompanies, kCompanyListPosition);
    return names;
}

store::Found<CompanyRecord> FindCompanyByName(const QString& name) {
    return store::Find<CompanyRecord>(CompanyRecord::kNameIndex, name);
}

store::Found<CompanyRecord> ReadCompanyByCode(const QString& code) {
    return store::FindId<CompanyRecord>(code);
}

// The record replaces the slot whole: start from the one just read, or the fields left unset are
// lost.
int RewriteCompany(const QString& code, const CompanyRecord& record) {
    return store::Rewrite(code, record);
}

void ReloadCurrentCompany() {
    // With no company chosen there is no code to read by.
    if (core::gCompanyCode.isEmpty()) return;
    if (const auto company = ReadCompanyByCode(core::gCompanyCode)) store::KeepCompanyInUse(*company);
}

}  // namespace companies
