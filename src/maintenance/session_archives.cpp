#include "maintenance/session_archives.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace maintenance {

SessionArchivesClosed::SessionArchivesClosed(const SessionPositions& positions)
    : positions_(positions) {
    const struct {
        std::int32_t handle;
        int archive;
    } closes[] = {{core::gCompanyFile, core::kArchiveCompanies},
                  {core::gVatCodeFile, core::kArchiveVatCodes},
                  {core::gCompanyYearFile, core::kArchiveCompanyYear},
                  {core::gChartFile, core::kArchiveChart},
                  {core::gCounterFile, core::kArchiveCounters}};
    for (int i = 0; i < 5; ++i) {
        core::CloseArchive(closes[i].handle);
        core::CheckIsamStatus(core::kOpClose, closes[i].archive, positions_.close[i]);
    }
}

SessionArchivesClosed::~SessionArchivesClosed() {
    const struct {
        QString name;
        std::int32_t& handle;
        int archive;
    } opens[] = {{core::CommonArchiveName(QStringLiteral("civa")), core::gVatCodeFile, core::kArchiveVatCodes},
                 {core::CommonArchiveName(QStringLiteral("dataz")), core::gCompanyFile, core::kArchiveCompanies},
                 {core::YearArchiveName(QStringLiteral("ct")), core::gCompanyYearFile, core::kArchiveCompanyYear},
                 {core::YearArchiveName(QStringLiteral("pc")), core::gChartFile, core::kArchiveChart},
                 {core::YearArchiveName(QStringLiteral("pr")), core::gCounterFile, core::kArchiveCounters}};
    for (int i = 0; i < 5; ++i) {
        core::OpenArchive(opens[i].name, opens[i].handle);
        core::CheckIsamStatus(core::kOpOpen, opens[i].archive, positions_.open[i]);
    }
}

}  // namespace maintenance
