#include "companies/company_in_use.h"

#include "companies/company_list.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

void CloseCompanyInUseArchives(const CompanyArchivePositions& positions) {
    core::CloseArchive(core::gChartFile);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveChart, positions.chart);
    core::CloseArchive(core::gCounterFile);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveCounters, positions.counters);
    core::CloseArchive(core::gCompanyYearFile);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveCompanyYear, positions.companyYear);
}

void ReopenCompanyInUseArchives(const CompanyArchivePositions& positions) {
    core::OpenArchive(core::YearArchiveName(QStringLiteral("pc")), core::gChartFile);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveChart, positions.chart);
    core::OpenArchive(core::YearArchiveName(QStringLiteral("pr")), core::gCounterFile);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveCounters, positions.counters);
    core::OpenArchive(core::YearArchiveName(QStringLiteral("ct")), core::gCompanyYearFile);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveCompanyYear, positions.companyYear);
}

KeepCompanyInUseRecord::~KeepCompanyInUseRecord() { ReloadCurrentCompany(); }

}  // namespace companies
