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
    CompanyRecord record;
    QString read;
    PositionBeforeFirst(gCompanyFile, 0);
    while (ReadRecord(gCompanyFile, 0, kReadNext, QString(), record, &read) == isam::kOk) {
        ++position;
        if (read == code) return position;
    }
    return 0;
}

}  // namespace

QString ChooseNewCompanySlot() {
    const QString code = ChooseFreeSlot();
    if (code.isEmpty()) return {};
    // The count of slots read reaches the limit only in the first reading of the list,
    // which stops at a never-used slot; a freed slot is found in the second reading.
    CompanyRecord slot;
    if (ReadCompanyByCode(code, slot) != isam::kOk) return {};
    if (slot.slotUsed == 0 && SlotPosition(code) == kSlotLimitPosition) return {};
    return code;
}

NewCompanyResult CreateNewCompany(const NewCompanyData& data, const QString& year, QString* code) {
    const KeepCompanyInUseRecord keep;

    CompanyRecord existing;
    QString existingCode;
    if (FindCompanyByName(data.name, existing, existingCode)) return NewCompanyResult::NameTaken;
    const QString slot = ChooseNewCompanySlot();
    if (slot.isEmpty()) return NewCompanyResult::NoSlot;

    gCompanyWriteBuffer = CompanyRecord{};
    gCompanyWriteBuffer.companyName = data.name;
    gCompanyWriteBuffer.address = data.address;
    gCompanyWriteBuffer.town = data.town;
    gCompanyWriteBuffer.vatNumber = data.vatNumber;
    gCompanyWriteBuffer.slotUsed = 1;
    gCompanyWriteBuffer.slotActive = 1;
    RewriteCompany(slot);
    CheckIsamStatus(kOpWrite, kArchiveCompanies, kSlotWritePosition);

    CloseCompanyInUseArchives(kClosePositions);
    {
        WaitCursor wait;
        gChartEntryWriteBuffer = ChartEntryRecord{};
        gVatBalancesWriteBuffer = VatBalancesRecord{};
        gCompanyYearWriteBuffer = CompanyYearRecord{};
        CreateCompanyYearArchives(year, slot);
    }
    ReopenCompanyInUseArchives(kReopenPositions);
    if (code) *code = slot;
    return NewCompanyResult::Created;
}

}  // namespace companies
