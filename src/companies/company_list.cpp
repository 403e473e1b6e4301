#include "companies/company_list.h"

#include "core/session.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"

namespace companies {

namespace store = core::store;
using core::CompanyRecord;

QStringList ListCompanyNames() {
    QStringList names;
    store::ForEachInOrder<CompanyRecord>(CompanyRecord::kNameIndex, [&](const CompanyRecord& record) {
        if (!record.companyName.isEmpty()) names << record.companyName;
    });
    return names;
}

store::Found<CompanyRecord> FindCompanyByName(const QString& name) {
    return store::Find<CompanyRecord>(CompanyRecord::kNameIndex, name);
}

store::Found<CompanyRecord> ReadCompanyByCode(const QString& code) {
    return store::FindId<CompanyRecord>(code);
}

int RewriteCompany(const QString& code, const CompanyRecord& record) {
    return store::Rewrite(code, record);
}

void ReloadCurrentCompany() {
    if (core::gCompanyCode.isEmpty()) return;
    if (const auto company = ReadCompanyByCode(core::gCompanyCode)) store::KeepCompanyInUse(*company);
}

}  // namespace companies
