#include "companies/new_company.h"

#include "companies/company_in_use.h"
#include "companies/company_list.h"
#include "companies/slot_archives.h"
#include "core/company_year_archives.h"
#include "core/session.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "core/wait_cursor.h"

namespace companies {
namespace {

// Status-check positions of the creation.
constexpr int kSlotWritePosition = 601;
constexpr int kLeftoverKillPosition = 608;
constexpr CompanyArchivePositions kClosePositions{602, 603, 604};
constexpr CompanyArchivePositions kReopenPositions{605, 606, 607};

// The slot limit: the never-used slot found at this position of the code order is refused.
constexpr int kSlotLimitPosition = 100;

// The place of a slot in the code order of the company list, from 1; 0 when not found.
int SlotPosition(const QString& code) {
    int position = 0;
    bool found = false;
    core::store::ForEachInOrder<core::CompanyRecord>(
        core::kIdIndex, [&](const core::CompanyRecord&, const QString& read) {
            ++position;
            found = read == code;
            return !found;
        });
    return found ? position : 0;
}

}  // namespace

QString ChooseNewCompanySlot() {
    const QString code = ChooseFreeSlot();
    if (code.isEmpty()) return {};
    // The count of slots read reaches the limit only in the first reading of the list,
    // which stops at a never-used slot; a freed slot is found in the second reading.
    const auto slot = ReadCompanyByCode(code);
    if (!slot) return {};
    if (slot->slotUsed == 0 && SlotPosition(code) == kSlotLimitPosition) return {};
    return code;
}

NewCompanyResult CreateNewCompany(const NewCompanyData& data, const QString& year, QString* code) {
    const KeepCompanyInUseRecord keep;

    // A name is the same with other capitals or other blanks at its ends.
    const QString name = data.name.trimmed();
    if (FindCompanyByName(name)) return NewCompanyResult::NameTaken;
    const QString slot = ChooseNewCompanySlot();
    if (slot.isEmpty()) return NewCompanyResult::NoSlot;

    core::CompanyRecord company;
    company.companyName = name;
    company.address = data.address;
    company.town = data.town;
    company.vatNumber = data.vatNumber;
    company.slotUsed = 1;
    company.slotActive = 1;
    // The archives whole first, then the slot that lists the company: the slot's commit is
    // the moment the company exists. Stopped before it (a failure, or the program killed),
    // the slot stays free and its archives belong to no one: those a free slot holds are
    // removed before its archives are made, so a company never takes what a creation stopped
    // half-way left. A failure removes the archives made here at once.
    bool created = false;
    {
        const auto closed = CompanyInUseArchivesClosed(kClosePositions, kReopenPositions);
        core::WaitCursor wait;
        QStringList made;
        created = RemoveSlotArchives(slot, kLeftoverKillPosition) &&
                  core::CreateCompanyYearArchives(year, slot, &made) &&
                  ListCompanyInSlot(slot, company, kSlotWritePosition);
        if (!created) {
            for (const QString& archive : made) core::store::KillByName(archive);
        }
    }
    if (!created) return NewCompanyResult::Failed;
    if (code) *code = slot;
    return NewCompanyResult::Created;
}

}  // namespace companies
