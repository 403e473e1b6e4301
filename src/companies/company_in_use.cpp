#include "companies/company_in_use.h"

#include "companies/company_list.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

void CloseCompanyInUseArchives(const CompanyArchivePositions& positions) {
    CloseArchive(gChartFile);
    CheckIsamStatus(kOpClose, kArchiveChart, positions.chart);
    CloseArchive(gCounterFile);
    CheckIsamStatus(kOpClose, kArchiveCounters, positions.counters);
    CloseArchive(gCompanyYearFile);
    CheckIsamStatus(kOpClose, kArchiveCompanyYear, positions.companyYear);
}

void ReopenCompanyInUseArchives(const CompanyArchivePositions& positions) {
    OpenArchive(YearArchiveName(QStringLiteral("pc")), gChartFile);
    CheckIsamStatus(kOpOpen, kArchiveChart, positions.chart);
    OpenArchive(YearArchiveName(QStringLiteral("pr")), gCounterFile);
    CheckIsamStatus(kOpOpen, kArchiveCounters, positions.counters);
    OpenArchive(YearArchiveName(QStringLiteral("ct")), gCompanyYearFile);
    CheckIsamStatus(kOpOpen, kArchiveCompanyYear, positions.companyYear);
}

KeepCompanyInUseRecord::~KeepCompanyInUseRecord() { ReloadCurrentCompany(); }

}  // namespace companies
