#include "companies/other_companies.h"

#include "companies/company_list.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"

namespace companies {

QStringList OtherCompanyNames() {
    QStringList names = ListCompanyNames();
    if (const auto current = ReadCompanyByCode(core::gCompanyCode))
        names.removeAll(current->companyName);
    return names;
}

bool FindListedCompany(const QString& name, QString& code, int position) {
    const auto found = FindCompanyByName(name);
    if (position > 0) core::CheckStatus(found.status, core::kOpRead, core::kArchiveCompanies, position);
    if (!found || name.isEmpty() || found->companyName != name) return false;
    code = found.id;
    return true;
}

QStringList CompanyYears(const QString& code, int first, int last) {
    QStringList years;
    for (int year = first; year <= last; ++year) {
        const QString text = QString::number(year);
        const core::store::ArchiveByName probe(core::YearArchiveName(text, code, QStringLiteral("ct")),
                                               core::kArchiveCompanyYear, {});
        if (probe.opened()) years << text;
    }
    return years;
}

}  // namespace companies
