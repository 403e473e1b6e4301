#include "companies/new_company.h"

#include "companies/company_in_use.h"
#include "companies/company_list.h"
#include "companies/slot_claim.h"
#include "core/company_year_archives.h"
#include "core/session.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"

namespace companies {
namespace {

// Status-check positions of the creation.
constexpr int kSlotWritePosition = 601;
constexpr int kLeftoverKillPosition = 608;
constexpr CompanyArchivePositions kClosePositions{602, 603, 604};
constexpr CompanyArchivePositions kReopenPositions{605, 606, 607};

}  // namespace

NewCompanyResult CreateNewCompany(const NewCompanyData& data, const QString& year, QString* code,
                                  QStringList* inTheWay) {
    const KeepCompanyInUseRecord keep;

    // A name is the same with other capitals or other blanks at its ends.
    const QString name = data.name.trimmed();
    SlotClaim claim(name, SlotMaking{year, {}}, {kSlotWritePosition, kLeftoverKillPosition});
    if (claim.answer() == SlotAnswer::NameTaken) return NewCompanyResult::NameTaken;
    if (claim.answer() == SlotAnswer::NoSlot) return NewCompanyResult::NoSlot;
    if (claim.answer() == SlotAnswer::FilesInTheWay) {
        if (inTheWay) *inTheWay = claim.inTheWay();
        return NewCompanyResult::FilesInTheWay;
    }
    if (claim.answer() != SlotAnswer::Done) return NewCompanyResult::Failed;
    const QString slot = claim.code();

    core::CompanyRecord company;
    company.companyName = name;
    company.address = data.address;
    company.town = data.town;
    company.vatNumber = data.vatNumber;
    company.slotUsed = 1;
    company.slotActive = 1;
    // The slot held, the archives whole, then the company listed: the listing's commit is the
    // moment the company exists. Stopped before it (the program killed), the slot is left being
    // made, recording the year made: the next creation that takes it removes what this one left
    // at those names, and only that (companies/stopped_creation.h), so a company never takes
    // what a creation stopped half-way left. A failure removes the archives made here at once,
    // and only those: an archive that could not be made because something stood at its name is
    // left as it stands.
    SlotAnswer listed = SlotAnswer::Failed;
    {
        const auto closed = CompanyInUseArchivesClosed(kClosePositions, kReopenPositions);
        core::WaitCursor wait;
        QStringList made;
        if (core::CreateCompanyYearArchives(year, slot, &made, core::WhenThere::Refuse))
            listed = claim.List(company);
        if (listed != SlotAnswer::Done) {
            for (const QString& archive : made) core::store::KillByName(archive);
        }
    }
    if (listed == SlotAnswer::NameTaken) return NewCompanyResult::NameTaken;
    if (listed != SlotAnswer::Done) return NewCompanyResult::Failed;
    if (code) *code = slot;
    return NewCompanyResult::Created;
}

}  // namespace companies
