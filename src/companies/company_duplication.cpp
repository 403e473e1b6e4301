#include "companies/company_duplication.h"

#include <QStringList>

#include "companies/company_in_use.h"
#include "companies/company_list.h"
#include "companies/slot_claim.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"
#include "core/year_archives.h"

namespace companies {
namespace {

constexpr int kSlotWritePosition = 654;
constexpr CompanyArchivePositions kClosePositions{655, 656, 657};
constexpr CompanyArchivePositions kReopenPositions{770, 771, 772};
constexpr int kCopyPosition = 658;
constexpr int kLeftoverKillPosition = 659;

// Copies one archive. A source that was never created is skipped; true unless the copy
// failed (reported), in which case nothing of this archive is left at the target.
bool CopyOne(const QString& source, const QString& target, int archive, QStringList& copied) {
    const int status = core::store::CopyArchive(source, target);
    if (status == isam::kMissing) return true;
    if (core::CheckStatus(status, core::kOpCreate, archive, kCopyPosition) != isam::kOk) return false;
    copied << target;
    return true;
}

// Copies the company in use's archives of the year and its fixed-asset archive into `slot`;
// false when a copy failed (reported). `copied` names the copies made.
bool CopyCompanyArchives(const QString& slot, QStringList& copied) {
    // The archives made with the year: the forecast budget, made at its first use, is not
    // copied.
    for (const core::YearArchive& year : core::kYearArchives) {
        if (!core::MadeWithTheYear(year)) continue;
        const QString ending = QString::fromLatin1(year.suffix);
        if (!CopyOne(core::YearArchiveName(core::gYear, core::gCompanyCode, ending),
                     core::YearArchiveName(core::gYear, slot, ending), year.archive, copied))
            return false;
    }
    const QString own = QString::fromLatin1(core::kCompanyArchiveSuffix);
    return CopyOne(core::CompanyArchiveName(own), core::CompanyArchiveName(slot, own),
                   core::kArchiveAssets, copied);
}

}  // namespace

DuplicationResult DuplicateCompany(const QString& typedName, QString* code, QStringList* inTheWay) {
    const KeepCompanyInUseRecord keep;

    // A name is the same with other capitals or other blanks at its ends.
    const QString name = typedName.trimmed();
    SlotClaim claim(name, SlotMaking{core::gYear, core::gCompanyCode},
                    {kSlotWritePosition, kLeftoverKillPosition});
    if (claim.answer() == SlotAnswer::NameTaken) return DuplicationResult::NameTaken;
    if (claim.answer() == SlotAnswer::NoSlot) return DuplicationResult::NoSlot;
    if (claim.answer() == SlotAnswer::FilesInTheWay) {
        if (inTheWay) *inTheWay = claim.inTheWay();
        return DuplicationResult::FilesInTheWay;
    }
    if (claim.answer() != SlotAnswer::Done) return DuplicationResult::SlotNotListed;
    const QString slot = claim.code();

    core::CompanyRecord company;
    company.companyName = name;
    company.slotUsed = 1;
    company.slotActive = 1;
    // As a new company is made: the slot held, the copies whole, then the company listed,
    // whose commit is the moment the company exists. Stopped before it (the program killed),
    // the slot is left being made, recording the year and the company copied: the next
    // creation that takes it removes what this one left, the copies it made as it made them,
    // and nothing else (companies/stopped_creation.h). A failure removes the copies made here
    // at once, and only those (a copy never goes over a file that stands).
    bool copiedAll = false;
    SlotAnswer listed = SlotAnswer::Failed;
    {
        const auto closed = CompanyInUseArchivesClosed(kClosePositions, kReopenPositions);
        core::WaitCursor wait;
        QStringList copied;
        copiedAll = CopyCompanyArchives(slot, copied);
        if (copiedAll) listed = claim.List(company);
        if (listed != SlotAnswer::Done) {
            for (const QString& target : copied) core::store::KillByName(target);
        }
    }
    if (!copiedAll) return DuplicationResult::CopyFailed;
    if (listed == SlotAnswer::NameTaken) return DuplicationResult::NameTaken;
    if (listed != SlotAnswer::Done) return DuplicationResult::SlotNotListed;
    if (code) *code = slot;
    return DuplicationResult::Duplicated;
}

}  // namespace companies
