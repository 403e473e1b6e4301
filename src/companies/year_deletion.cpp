#include "companies/year_deletion.h"

#include <QFile>
#include <vector>

#include "companies/company_list.h"
#include "companies/other_companies.h"
#include "companies/slot_archives.h"
#include "core/archive_catalogue.h"
#include "core/file_in_the_way_text.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/reporter.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/range_scan.h"
#include "core/store/whole_archives.h"
#include "core/year_archives.h"
#include "isam/wait_budget.h"
#include "platform/data_folder_files.h"

namespace companies {
namespace {

namespace store = core::store;

// Status-check positions (those of the year's archives are in core/year_archives.h).
constexpr int kAssetsKillPosition = 449;
constexpr int kSlotReadPosition = 442;
constexpr int kSlotWritePosition = 443;

// An archive of a year to delete: its suffix, its number in the status checks and the position
// of its removal's check.
struct Doomed {
    const char* suffix;
    int archive;
    int position;
};

// The company-year archive, whose record "1" lists the year for the choice of a company and
// year. Its records go first, in one batch, so that the year leaves the lists before anything
// else of it goes; its files go last, once everything else of the year is gone. A year whose
// deletion stopped part-way stays offered for deletion while any file of it stands, so that
// its deletion can be done again, and is refused by the choice (YearAtChoice).
constexpr Doomed kCompanyYearArchive = [] {
    for (const core::YearArchive& year : core::kYearArchives)
        if (year.archive == core::kArchiveCompanyYear)
            return Doomed{year.suffix, year.archive, year.deletionPosition};
    return Doomed{};
}();
static_assert(kCompanyYearArchive.suffix != nullptr);

// The archives of a year that go before the company-year archive: every archive of the year
// but that one, then those of earlier versions of the program, removed when present
// (core/year_archives.h).
std::vector<Doomed> YearArchives() {
    std::vector<Doomed> archives;
    for (const core::YearArchive& year : core::kYearArchives)
        if (year.archive != kCompanyYearArchive.archive)
            archives.push_back({year.suffix, year.archive, year.deletionPosition});
    for (const core::FormerYearArchive& former : core::kFormerYearArchives)
        archives.push_back({former.suffix, former.archive, former.deletionPosition});
    return archives;
}

// Deletes an archive; one that is not there is no failure. A failed deletion is reported.
bool Kill(const QString& name, int archive, int position) {
    const int status = store::KillByName(name);
    if (status == isam::kOk || status == isam::kMissing) return true;
    core::CheckStatus(status, core::kOpKill, archive, position);
    return false;
}

// Removes the records of the company-year archive, in one batch, before its files go: a kill
// of them stopped half-way then leaves a database without records and without its layout
// file, which every open takes for an archive that is not there (a create that did not
// finish) and a later create takes back. An archive that does not open as one (gone, or not
// readable: its kill removes its files all the same) has nothing to remove. A failure is
// reported.
bool EmptyCompanyYear(const QString& name) {
    const Doomed& ct = kCompanyYearArchive;
    const int position = ct.position;
    const store::ArchiveByName archive(name, ct.archive, {0, position});
    if (archive.status() == isam::kMissing || archive.status() == isam::kBadArchive) return true;
    if (!archive.opened())
        return core::CheckStatus(archive.status(), core::kOpKill, ct.archive, position) ==
               isam::kOk;
    QStringList ids;
    int status = store::ForEachInOrder<core::CompanyYearRecord>(
        core::kIdIndex, [&](const core::CompanyYearRecord&, const QString& id) { ids << id; },
        archive.handle());
    if (status == isam::kOk) {
        isam::Batch batch(archive.handle());
        for (const QString& id : ids) {
            status = store::Remove<core::CompanyYearRecord>(id, archive.handle());
            if (status == isam::kNotFound) status = isam::kOk;
            if (status != isam::kOk) break;
        }
        if (status == isam::kOk) status = batch.Commit();
    }
    return core::CheckStatus(status, core::kOpKill, ct.archive, position) == isam::kOk;
}

// The years from `first` to `last` of which a file of an archive of the company stands, in
// order.
QStringList YearsWithFiles(const QString& code, int first, int last) {
    QStringList years;
    for (const QString& archive : SlotArchivesOnDisk(code)) {
        const QString name = archive.mid(core::gDataDir.size());
        QString rest;
        if (!core::SplitYearAndCompany(name, &rest)) continue;
        const QString year = name.left(4);
        if (year.toInt() >= first && year.toInt() <= last && !years.contains(year)) years << year;
    }
    years.sort();  // four digits each
    return years;
}

bool RemoveFile(const QString& path) {
    if (!QFile::exists(path)) return true;
    const platform::DataWrite removed = platform::RemoveDataFile(path);
    if (removed.written()) return true;
    // A folder at the file's name, which no removal of a file removes, is named as every file
    // in the way is, with what to do.
    if (removed.outcome == platform::DataWrite::Outcome::NotRegular)
        core::Report(core::RemovalInTheWayText({isam::FileInTheWay::What::Folder,
                                                QFile::encodeName(path).toStdString()}),
                     core::kStyleCritical, QStringLiteral("Errore"));
    else
        core::Report(QStringLiteral("Impossibile cancellare il file ") + path,
                     core::kStyleExclamation, QStringLiteral("Errore"));
    return false;
}

// The company's own, once none of its years is left: its archive, then the slot freed, the last
// step, so that a company whose deletion stops before it is still listed to be deleted again.
DeletionResult DeleteCompanyOwn(const QString& code) {
    if (!Kill(core::CompanyArchiveName(code, QString::fromLatin1(core::kCompanyArchiveSuffix)),
              core::kArchiveAssets, kAssetsKillPosition))
        return DeletionResult::Failed;
    core::CheckStatus(ReadCompanyByCode(code).status, core::kOpRead, core::kArchiveCompanies,
                      kSlotReadPosition);
    core::CompanyRecord freed;
    freed.slotUsed = 1;
    freed.slotActive = 0;
    if (core::CheckStatus(RewriteCompany(code, freed), core::kOpWrite, core::kArchiveCompanies,
                          kSlotWritePosition) != isam::kOk)
        return DeletionResult::Failed;  // the slot still lists the company: a retry frees it
    return DeletionResult::CompanyDeleted;
}

// The archives of the company in use stay open while it is in use: never deleted here.
bool Deletable(const QString& code) { return !code.isEmpty() && code != core::gCompanyCode; }

}  // namespace

QStringList YearsToDelete(const QString& code) {
    return YearsWithFiles(code, kFirstListedYear, kLastListedYear);
}

bool CompanyHasYears(const QString& code) { return !YearsWithFiles(code, 0, 9999).isEmpty(); }

DeletionResult DeleteCompanyYear(const QString& code, const QString& year) {
    if (!Deletable(code) || year.isEmpty()) return DeletionResult::Failed;
    const auto name = [&](const Doomed& a) {
        return core::YearArchiveName(year, code, QString::fromLatin1(a.suffix));
    };
    const Doomed& ct = kCompanyYearArchive;
    if (!EmptyCompanyYear(name(ct))) return DeletionResult::Failed;
    bool ok = true;
    for (const Doomed& a : YearArchives())
        ok = Kill(name(a), a.archive, a.position) && ok;
    ok = RemoveFile(core::YearArchiveName(year, code, QStringLiteral("BK.DAT"))) && ok;
    if (!ok || !Kill(name(ct), ct.archive, ct.position)) return DeletionResult::Failed;
    if (CompanyHasYears(code)) return DeletionResult::YearDeleted;
    return DeleteCompanyOwn(code);
}

YearAtChoice FindYearAtChoice(const QString& code, const QString& year) {
    const isam::WaitBudget lookup(core::LockWaitLimit());
    const int probe = ProbeYear(year, code);
    if (probe == isam::kFileInTheWay) return YearAtChoice::FileInTheWay;
    if (probe == isam::kBusy) return YearAtChoice::InUse;
    bool missing = probe == isam::kNotFound || probe == isam::kMissing;
    bool notAsMade = probe == isam::kNotAsMade;
    if (probe == isam::kOk || probe == isam::kNotAsMade) {
        for (const core::YearArchive& archive : core::kYearArchives) {
            if (archive.making != core::YearArchiveMaking::WithTheYear) continue;
            const store::ArchiveByName opened(
                core::YearArchiveName(year, code, QString::fromLatin1(archive.suffix)),
                archive.archive, {});
            if (opened.status() == isam::kMissing) missing = true;
            else if (opened.status() == isam::kFileInTheWay) return YearAtChoice::FileInTheWay;
            else if (opened.status() == isam::kBusy) return YearAtChoice::InUse;
            else if (opened.status() == isam::kNotAsMade) notAsMade = true;
            else if (!opened.opened()) return YearAtChoice::NotOpened;
        }
        if (!missing) return notAsMade ? YearAtChoice::NotAsMade : YearAtChoice::Whole;
    }
    if (missing && YearsWithFiles(code, year.toInt(), year.toInt()).contains(year))
        return YearAtChoice::PartlyDeleted;
    return YearAtChoice::NotOpened;
}

DeletionResult DeleteCompanyWithoutYears(const QString& code) {
    if (!Deletable(code) || CompanyHasYears(code)) return DeletionResult::Failed;
    return DeleteCompanyOwn(code);
}

}  // namespace companies
