#include "companies/other_companies.h"

#include "companies/company_list.h"
#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"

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

int ProbeYear(const QString& year, const QString& code) {
    const core::store::ArchiveByName probe(core::YearArchiveName(year, code, QStringLiteral("ct")),
                                           core::kArchiveCompanyYear, {});
    if (!probe.opened()) return probe.status();
    return core::store::FindId<core::CompanyYearRecord>(QStringLiteral("1"), probe.handle()).status;
}

QStringList CompanyYears(const QString& code, int first, int last) {
    QStringList years;
    for (int year = first; year <= last; ++year) {
        const QString text = QString::number(year);
        if (ProbeYear(text, code) == isam::kOk) years << text;
    }
    return years;
}

}  // namespace companies
