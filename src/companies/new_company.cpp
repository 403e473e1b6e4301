#include "companies/new_company.h"

#include "companies/company_in_use.h"
#include "companies/company_list.h"
#include "core/archive_access.h"
#include "core/archives.h"
#include "core/company_year_archives.h"
#include "core/session.h"
#include "core/window_controls.h"

namespace companies {
namespace {

// Status-check positions of the creation.
constexpr int kSlotWritePosition = 601;
constexpr CompanyArchivePositions kClosePositions{602, 603, 604};
constexpr CompanyArchivePositions kReopenPositions{605, 606, 607};

// The slot limit: the never-used slot found at this position of the code order is refused.
constexpr int kSlotLimitPosition = 100;

// The place of a slot in the code order of the company list, from 1; 0 when not found.
int SlotPosition(const QString& code) {
    int position = 0;
    bool found = false;
    core::CompanyRecord record;
    core::ForEachRecord(core::gCompanyFile, 0, record, [&](const QString& read) {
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
    core::CompanyRecord slot;
    if (ReadCompanyByCode(code, slot) != isam::kOk) return {};
    if (slot.slotUsed == 0 && SlotPosition(code) == kSlotLimitPosition) return {};
    return code;
}

NewCompanyResult CreateNewCompany(const NewCompanyData& data, const QString& year, QString* code) {
    const KeepCompanyInUseRecord keep;

    // A name is the same with other capitals or other blanks at its ends.
    const QString name = data.name.trimmed();
    core::CompanyRecord existing;
    QString existingCode;
    if (FindCompanyByName(name, existing, existingCode)) return NewCompanyResult::NameTaken;
    const QString slot = ChooseNewCompanySlot();
    if (slot.isEmpty()) return NewCompanyResult::NoSlot;

    core::gCompanyWriteBuffer = core::CompanyRecord{};
    core::gCompanyWriteBuffer.companyName = name;
    core::gCompanyWriteBuffer.address = data.address;
    core::gCompanyWriteBuffer.town = data.town;
    core::gCompanyWriteBuffer.vatNumber = data.vatNumber;
    core::gCompanyWriteBuffer.slotUsed = 1;
    core::gCompanyWriteBuffer.slotActive = 1;
    RewriteCompany(slot);
    core::CheckIsamStatus(core::kOpWrite, core::kArchiveCompanies, kSlotWritePosition);

    CloseCompanyInUseArchives(kClosePositions);
    {
        core::WaitCursor wait;
        core::gChartEntryWriteBuffer = core::ChartEntryRecord{};
        core::gVatBalancesWriteBuffer = core::VatBalancesRecord{};
        core::gCompanyYearWriteBuffer = core::CompanyYearRecord{};
        core::CreateCompanyYearArchives(year, slot);
    }
    ReopenCompanyInUseArchives(kReopenPositions);
    if (code) *code = slot;
    return NewCompanyResult::Created;
}

}  // namespace companies
