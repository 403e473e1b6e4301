#include "companies/other_companies.h"

#include "companies/company_list.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

QStringList OtherCompanyNames() {
    QStringList names = ListCompanyNames();
    core::CompanyRecord current;
    if (ReadCompanyByCode(core::gCompanyCode, current) == isam::kOk)
        names.removeAll(current.companyName);
    return names;
}

bool FindListedCompany(const QString& name, QString& code, int position) {
    core::CompanyRecord record;
    QString found;
    const bool ok = FindCompanyByName(name, record, found);
    if (position > 0) core::CheckIsamStatus(core::kOpRead, core::kArchiveCompanies, position);
    if (!ok || name.isEmpty() || record.companyName != name) return false;
    code = found;
    return true;
}

QStringList CompanyYears(const QString& code, int first, int last) {
    QStringList years;
    for (int year = first; year <= last; ++year) {
        const QString text = QString::number(year);
        std::int32_t handle = 0;
        if (core::OpenArchive(core::YearArchiveName(text, code, QStringLiteral("ct")), handle) ==
            isam::kOk) {
            years << text;
            core::CloseArchive(handle);
        }
    }
    return years;
}

}  // namespace companies
