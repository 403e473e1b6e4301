#include "companies/company_data_change.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/save_scope.h"

namespace companies {

// Status-check positions: the reads of the slot and of the name, the rewrite and the commit.
constexpr int kCompanyReadPosition = 446;
constexpr int kCompanyWritePosition = 445;

CompanyDataChange ChangeCompanyData(const QString& code, const CompanyData& data) {
    CompanyDataChange change;
    const QString name = data.name.trimmed();
    if (name.isEmpty()) {
        change.outcome = CompanyDataOutcome::EmptyName;
        return change;
    }
    core::SaveScope save({}, {core::gCompanyFile}, core::kArchiveCompanies, kCompanyWritePosition);
    if (!save.started()) return change;

    // The slot and the name as they stand now: another workstation may have changed either.
    core::CompanyRecord record;
    int status = core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, code, record);
    if (status == isam::kOk && record.companyName.isEmpty()) status = isam::kNotFound;
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveCompanies, kCompanyReadPosition);
        return change;
    }
    // The name index compares without regard to case: the company's own name in other
    // capitals finds itself.
    core::CompanyRecord holder;
    QString holderCode;
    status = core::ReadRecord(core::gCompanyFile, 1, core::kReadFind, name, holder, &holderCode);
    if (status == isam::kOk && holderCode != code) {
        change.outcome = CompanyDataOutcome::NameTaken;
        return change;
    }
    if (status != isam::kOk && status != isam::kNotFound) {
        core::CheckStatus(status, core::kOpRead, core::kArchiveCompanies, kCompanyReadPosition);
        return change;
    }

    record.companyName = name;
    record.address = data.address;
    record.town = data.town;
    record.vatNumber = data.vatNumber;
    status = core::WriteRecord(core::gCompanyFile, code, record, core::kWriteRewrite);
    if (status != isam::kOk) {
        core::CheckStatus(status, core::kOpWrite, core::kArchiveCompanies, kCompanyWritePosition);
        return change;
    }
    if (save.Commit(core::kArchiveCompanies, kCompanyWritePosition) != isam::kOk) return change;
    change.outcome = CompanyDataOutcome::Saved;
    change.record = record;
    return change;
}

}  // namespace companies
