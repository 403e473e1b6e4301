#include "companies/year_deletion.h"

#include <QFile>
#include <utility>
#include <vector>

#include "companies/company_list.h"
#include "core/reporter.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "platform/data_folder_files.h"

namespace companies {
namespace {

// Status-check positions.
constexpr int kAssetsKillPosition = 449;
constexpr int kSlotReadPosition = 442;
constexpr int kSlotWritePosition = 443;

struct YearArchive {
    const char* suffix;
    int archive;   // number of the status check
    int position;
};

// The company-year record, whose presence makes the year exist. It goes last, once
// everything else of the year is gone: a year that could not be deleted in full stays
// listed, and its deletion can be done again.
constexpr YearArchive kCompanyYearArchive{"ct", core::kArchiveCompanyYear, 422};

// The other archives of a year in deletion order. "mc" and "st" are names of archives of
// earlier versions of the program, removed when present.
const std::vector<YearArchive>& YearArchives() {
    static const std::vector<YearArchive> archives = {{"pc", core::kArchiveChart, 423},
                                                      {"pr", core::kArchiveCounters, 424},
                                                      {"mc", core::kArchiveMovements, 425},
                                                      {"tt", core::kArchiveDocumentLines, 426},
                                                      {"ia", core::kArchivePurchaseVat, 427},
                                                      {"iv", core::kArchiveSalesVat, 428},
                                                      {"ic", core::kArchiveReceiptsVat, 429},
                                                      {"si", core::kArchiveVatBalances, 430},
                                                      {"sd", core::kArchiveCustomerDeadlines, 437},
                                                      {"st", core::kArchiveOldDeadlines, 438},
                                                      {"sf", core::kArchiveSupplierDeadlines, 439},
                                                      {"cc", core::kArchiveBankAccounts, 440},
                                                      {"cx", core::kArchiveBankMovements, 441},
                                                      {"ra", core::kArchiveWithholding, 447},
                                                      {"bp", core::kArchiveForecastBudget, 448}};
    return archives;
}

// Deletes an archive; one that is not there is no failure. A failed deletion is reported.
bool Kill(const QString& name, int archive, int position) {
    const int status = core::store::KillByName(name);
    if (status == isam::kOk || status == isam::kMissing) return true;
    core::CheckStatus(status, core::kOpKill, archive, position);
    return false;
}

// True when an archive "ct" of the company is on disk for any year it can have. An
// archive that is there but does not open counts too: the company is not gone.
bool AnyYearLeft(const QString& code) {
    for (int year = core::kFirstAccountingYear; year <= core::kLastAccountingYear; ++year)
        if (core::store::ExistsByName(
                core::YearArchiveName(QString::number(year), code, QStringLiteral("ct"))))
            return true;
    return false;
}

bool RemoveFile(const QString& path) {
    if (!QFile::exists(path) || platform::RemoveDataFile(path).written()) return true;
    core::Report(QStringLiteral("Impossibile cancellare il file ") + path, core::kStyleExclamation,
                 QStringLiteral("Errore"));
    return false;
}

}  // namespace

DeletionResult DeleteCompanyYear(const QString& code, const QString& year) {
    // The archives of the company in use stay open while it is in use: never deleted here.
    if (code.isEmpty() || code == core::gCompanyCode) return DeletionResult::Failed;
    const auto name = [&](const YearArchive& a) {
        return core::YearArchiveName(year, code, QString::fromLatin1(a.suffix));
    };
    bool ok = true;
    for (const YearArchive& a : YearArchives()) ok = Kill(name(a), a.archive, a.position) && ok;
    ok = RemoveFile(core::YearArchiveName(year, code, QStringLiteral("BK.DAT"))) && ok;
    if (!ok) return DeletionResult::Failed;
    const YearArchive& ct = kCompanyYearArchive;
    if (!Kill(name(ct), ct.archive, ct.position)) return DeletionResult::Failed;
    if (AnyYearLeft(code)) return DeletionResult::YearDeleted;

    // The company's last year: its fixed assets go, and its slot is freed.
    if (!Kill(core::gDataDir + code + QStringLiteral("ba"), core::kArchiveAssets,
              kAssetsKillPosition))
        return DeletionResult::Failed;
    core::CheckStatus(ReadCompanyByCode(code).status, core::kOpRead, core::kArchiveCompanies,
                      kSlotReadPosition);
    core::CompanyRecord freed;
    freed.slotUsed = 1;
    freed.slotActive = 0;
    if (core::CheckStatus(RewriteCompany(code, freed), core::kOpWrite, core::kArchiveCompanies,
                          kSlotWritePosition) != isam::kOk)
        return DeletionResult::Failed;  // the slot still lists the company: a retry frees it
    return DeletionResult::CompanyDeleted;
}

}  // namespace companies
