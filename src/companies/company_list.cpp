#include "companies/company_list.h"

#include "companies/slot_claim.h"
#include "core/archive_status.h"
#include "core/session.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"
#include "isam/isam.h"

namespace companies {

namespace store = core::store;
using core::CompanyRecord;

QStringList ListCompanyNames() {
    QStringList names;
    store::ForEachInOrder<CompanyRecord>(CompanyRecord::kNameIndex, [&](const CompanyRecord& record) {
        if (!record.companyName.isEmpty()) names << record.companyName;
    });
    return names;
}

store::Found<CompanyRecord> FindCompanyByName(const QString& name) {
    return store::Find<CompanyRecord>(CompanyRecord::kNameIndex, name);
}

store::Found<CompanyRecord> ReadCompanyByCode(const QString& code) {
    return store::FindId<CompanyRecord>(code);
}

QString ChooseFreeSlot() {
    QString reused;
    QString free;
    store::ForEachInOrder<CompanyRecord>(
        core::kIdIndex, [&](const CompanyRecord& record, const QString& code) {
            if (!record.companyName.isEmpty() || SlotBeingMade(record, code)) return true;
            if (record.slotUsed == 0) {
                free = code;
                return false;
            }
            if (reused.isEmpty()) reused = code;
            return true;
        });
    return free.isEmpty() ? reused : free;
}

int RewriteCompany(const QString& code, const CompanyRecord& record) {
    return store::Rewrite(code, record);
}

void ReloadCurrentCompany() {
    if (core::gCompanyCode.isEmpty()) return;
    if (const auto company = ReadCompanyByCode(core::gCompanyCode)) store::KeepCompanyInUse(*company);
}

}  // namespace companies
