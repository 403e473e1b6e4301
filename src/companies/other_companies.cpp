/*
 * Lists companies and their years for windows that act on a company other than the one in use, and
 * resolves a chosen name to its code. A year is found by probing its "ct" archive, not by reading
 * a list: CompanyYears calls ProbeYear for each year of a range and sorts the answers by status.
 */
#include "companies/other_companies.h"

#include "companies/company_list.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "isam/wait_budget.h"

namespace companies {

namespace {
constexpr int kCurrentCompanyPosition = 1296;  // the company in use, left out of the others
}  // namespace

QStringList OtherCompanyNames() {
    // Must stand before the list is read, so that a failure inside ListCompanyNames is seen by the
    // test below.
    const core::ArchiveReadWatch failures;
    QStringList names = ListCompanyNames();
    if (failures.Failed()) return names;  // told, and the list ends there
    const auto current = ReadCompanyByCode(core::gCompanyCode);
    if (current.failed())
        core::CheckStatus(current.status, core::kOpRead, core::kArchiveCompanies,
                          kCurrentCompanyPosition);
    // When the company in use has no record, or its read failed, nothing is removed and the full
    // list is returned.
    if (current) names.removeAll(current->companyName);
    return names;
}

core::store::Found<core::CompanyRecord> FindListedCompany(const QString& name, QString& code,
                                                          int position) {
    auto found = FindCompanyByName(name);
    if (position > 0) core::CheckStatus(found.status, core::kOpRead, core::kArchiveCompanies, position);
    // The lookup's own status is reported before this test, so a record with another name turns
    // into kNotFound without a report. Resetting the record also keeps `code` unchanged below.
    if (found && (name.isEmpty() || found->companyName != name)) {
        found.status = isam::kNotFound;
        found.record.reset();
    }
    if (found) code = found.id;
    return found;
}

QString ProbedArchive(const QString& year, const QString& code) {
    return year + code + QStringLiteral("ct");
}

int ProbeYear(const QString& year, const QString& code) {
    const core::store::ArchiveByName probe(core::gDataDir + ProbedArchive(year, code),
                                           core::kArchiveCompanyYear, {});
    // An archive that does not open answers with its open status; one that opens answers with the
    // status of the search for record "1".
    if (!probe.opened()) return probe.status();
    return core::store::FindId<core::CompanyYearRecord>(QStringLiteral("1"), probe.handle()).status;
}

QStringList CompanyYears(const QString& code, int first, int last, QStringList* inUse) {
    // One budget made outside the loop covers the probes together; made inside, each busy year
    // could use up the full wait.
    const isam::WaitBudget probes(core::LockWaitLimit());
    QStringList years;
    if (inUse != nullptr) inUse->clear();
    for (int year = first; year <= last; ++year) {
        const QString text = QString::number(year);
        const int probe = ProbeYear(text, code);
        if (probe == isam::kOk || probe == isam::kNotAsMade) years << text;
        if (probe == isam::kBusy && inUse != nullptr) *inUse << core::LastBusyArchiveName();
    }
    return years;
}

}  // namespace companies
