#include "companies/company_data_change.h"

#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/value_domains.h"

namespace companies {

namespace store = core::store;
using core::CompanyRecord;

// Status-check positions: the reads of the slot and of the name, the rewrite and the commit.
constexpr int kCompanyReadPosition = 446;
constexpr int kCompanyWritePosition = 445;

CompanyDataChange ChangeCompanyData(const QString& code, const CompanyData& data) {
    CompanyDataChange change;
    const QString name = data.name.trimmed();
    if (name.isEmpty() || !core::InDomain(core::Domain::Name, name)) {
        change.outcome = CompanyDataOutcome::EmptyName;
        return change;
    }
    core::SaveScope save({}, {store::Archive::Companies}, store::Archive::Companies,
                         kCompanyWritePosition);
    if (!save.started()) return change;

    // The slot and the name as they stand now: another workstation may have changed either.
    const auto slot = store::FindId<CompanyRecord>(code);
    const int slotStatus = slot && slot->companyName.isEmpty() ? isam::kNotFound : slot.status;
    if (slotStatus != isam::kOk) {
        core::CheckStatus(slotStatus, core::kOpRead, core::kArchiveCompanies, kCompanyReadPosition);
        return change;
    }
    // The name index compares without regard to case: the company's own name in other
    // capitals finds itself.
    const auto holder = store::Find<CompanyRecord>(CompanyRecord::kNameIndex, name);
    if (holder && holder.id != code) {
        change.outcome = CompanyDataOutcome::NameTaken;
        return change;
    }
    if (holder.failed()) {
        core::CheckStatus(holder.status, core::kOpRead, core::kArchiveCompanies,
                          kCompanyReadPosition);
        return change;
    }

    CompanyRecord record = *slot;
    record.companyName = name;
    record.address = data.address;
    record.town = data.town;
    record.vatNumber = data.vatNumber;
    if (const int status = store::Rewrite(code, record); status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, kCompanyWritePosition);
        return change;
    }
    if (save.Commit(core::kArchiveCompanies, kCompanyWritePosition) != isam::kOk) return change;
    change.outcome = CompanyDataOutcome::Saved;
    change.record = record;
    return change;
}

}  // namespace companies
