#include "companies/company_duplication.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "companies/company_in_use.h"
#include "companies/company_list.h"
#include "companies/new_company.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"

namespace companies {
namespace {

constexpr int kSlotWritePosition = 654;
constexpr CompanyArchivePositions kClosePositions{655, 656, 657};
constexpr CompanyArchivePositions kReopenPositions{770, 771, 772};
constexpr int kCopyPosition = 658;
constexpr int kSlotRestorePosition = 659;

// The archives of the year copied, with their numbers for the status check, in copy order.
const std::vector<std::pair<const char*, int>>& YearArchives() {
    static const std::vector<std::pair<const char*, int>> archives = {
        {"ct", core::kArchiveCompanyYear},       {"pc", core::kArchiveChart},
        {"iv", core::kArchiveSalesVat},          {"ia", core::kArchivePurchaseVat},
        {"ic", core::kArchiveReceiptsVat},       {"tt", core::kArchiveDocumentLines},
        {"si", core::kArchiveVatBalances},       {"sd", core::kArchiveCustomerDeadlines},
        {"sf", core::kArchiveSupplierDeadlines}, {"pr", core::kArchiveCounters},
        {"cc", core::kArchiveBankAccounts},      {"cx", core::kArchiveBankMovements},
        {"ra", core::kArchiveWithholding}};
    return archives;
}

// Copies one archive. A source that was never created is skipped; true unless the copy
// failed (reported), in which case nothing of this archive is left at the target.
bool CopyOne(const QString& source, const QString& target, int archive, QStringList& copied) {
    const int status = isam::CopyArchive(source.toStdString(), target.toStdString());
    if (status == isam::kMissing) return true;
    if (core::CheckStatus(status, core::kOpCreate, archive, kCopyPosition) != isam::kOk) return false;
    copied << target;
    return true;
}

}  // namespace

DuplicationResult DuplicateCompany(const QString& typedName, QString* code) {
    const KeepCompanyInUseRecord keep;

    // A name is the same with other capitals or other blanks at its ends.
    const QString name = typedName.trimmed();
    if (FindCompanyByName(name)) return DuplicationResult::NameTaken;
    const QString slot = ChooseNewCompanySlot();
    if (slot.isEmpty()) return DuplicationResult::NoSlot;
    const core::CompanyRecord previous = ReadCompanyByCode(slot).record.value_or(core::CompanyRecord{});

    core::CompanyRecord company;
    company.companyName = name;
    company.slotUsed = 1;
    company.slotActive = 1;
    // The slot is claimed before anything is copied into it.
    if (core::CheckStatus(RewriteCompany(slot, company), core::kOpWrite, core::kArchiveCompanies,
                          kSlotWritePosition) != isam::kOk)
        return DuplicationResult::SlotNotClaimed;

    bool failed = false;
    QStringList copied;
    {
        const auto closed = CompanyInUseArchivesClosed(kClosePositions, kReopenPositions);
        core::WaitCursor wait;
        for (const auto& [suffix, archive] : YearArchives()) {
            const QString ending = QString::fromLatin1(suffix);
            if (!CopyOne(core::YearArchiveName(core::gYear, core::gCompanyCode, ending),
                         core::YearArchiveName(core::gYear, slot, ending), archive, copied)) {
                failed = true;
                break;
            }
        }
        if (!failed)
            failed = !CopyOne(core::gDataDir + core::gCompanyCode + QStringLiteral("ba"),
                              core::gDataDir + slot + QStringLiteral("ba"), core::kArchiveAssets,
                              copied);
        if (failed) {
            // No half company: the copies made go, and the slot is as it was.
            for (const QString& target : copied) core::store::KillByName(target);
            core::CheckStatus(RewriteCompany(slot, previous), core::kOpWrite,
                              core::kArchiveCompanies, kSlotRestorePosition);
        }
    }
    if (failed) return DuplicationResult::CopyFailed;
    if (code) *code = slot;
    return DuplicationResult::Duplicated;
}

}  // namespace companies
