/*
 * Searches a backup's file list for something still being made and returns the path to name,
 * stopping at the first found. Databases listed without a layout are checked first; the files are
 * then grouped, and each company year and company is checked through its maker's lock.
 */
#include "maintenance/creations_under_way.h"

#include <QFileInfo>
#include <QSet>

#include "companies/new_year.h"
#include "companies/other_companies.h"
#include "companies/slot_claim.h"
#include "isam/work_under_way.h"
#include "maintenance/backup_groups.h"
#include "maintenance/backup_items.h"

namespace maintenance {

QString CreationUnderWay(const QStringList& files) {
    // An archive's database listed without its layout file, its create under way.
    QSet<QString> layouts, databases;
    for (const QString& file : files) {
        const BackupFile kind = KindOfBackupFile(QFileInfo(file).fileName());
        // Dropping the last four characters, as in NAME.ISD, gives an archive's database and
        // layout the same key.
        if (kind == BackupFile::ArchiveLayout) layouts.insert(file.chopped(4));
        if (kind == BackupFile::ArchiveData) databases.insert(file.chopped(4));
    }
    // QSet has no fixed order, so with several archives under way any of them may be named.
    for (const QString& archive : databases) {
        if (!layouts.contains(archive) && isam::ArchiveWorkUnderWay(archive.toStdString()))
            return archive;
    }
    // A year, or a company, whose maker holds its lock.
    BackupChoice whole;
    whole.wholeDirectory = true;
    QSet<QString> companiesAsked;
    for (const BackupGroup& group : BackupGroups(files, whole)) {
        if (group.kind == BackupGroup::Kind::Common) continue;
        const QString folder = QFileInfo(group.files.front()).path() + QLatin1Char('/');
        const QString named = group.kind == BackupGroup::Kind::CompanyYear
                                  ? folder + companies::ProbedArchive(group.year, group.companyCode)
                                  : group.files.front().chopped(4);
        if (group.kind == BackupGroup::Kind::CompanyYear &&
            companies::NewYearUnderWay(group.companyCode, group.year))
            return named;
        // A company with several years comes up once per group, but its claim needs asking about
        // only once.
        if (!companiesAsked.contains(group.companyCode)) {
            companiesAsked.insert(group.companyCode);
            if (companies::SlotClaimUnderWay(group.companyCode)) return named;
        }
    }
    return {};
}

}  // namespace maintenance
