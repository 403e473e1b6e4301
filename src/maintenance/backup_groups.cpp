/*
 * Sorts a backup's file paths into the groups that are read one after another. A company backup
 * skips classification and becomes one group; for a whole folder each file name decides its group,
 * and the groups are then put in reading order. No file is opened here: names alone decide.
 */
#include "maintenance/backup_groups.h"

#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <tuple>

#include "core/archive_catalogue.h"

namespace maintenance {
namespace {

// The group of a file of the whole folder, by its name.
BackupGroup GroupOf(const QString& fileName) {
    BackupGroup group;
    QString rest;
    if (core::SplitYearAndCompany(fileName, &rest)) {
        group.kind = BackupGroup::Kind::CompanyYear;
        group.year = fileName.left(4);
        group.companyCode = fileName.mid(4, 2);
        return group;
    }
    const core::ArchiveKind* kind = core::FindArchiveKind(fileName.section(QLatin1Char('.'), 0, 0));
    if (kind != nullptr && kind->scope == core::ArchiveScope::Company) {
        group.kind = BackupGroup::Kind::Company;
        group.companyCode = fileName.left(2);
    }
    // Still Common, the default kind: a name that matches neither test lands here too, so no file
    // is dropped.
    return group;
}

}  // namespace

std::vector<BackupGroup> BackupGroups(const QStringList& files, const BackupChoice& choice) {
    std::vector<BackupGroup> groups;
    if (!choice.wholeDirectory) {
        // Made even when `files` is empty, whereas an empty whole folder gives no groups.
        BackupGroup& group = groups.emplace_back();
        group.kind = BackupGroup::Kind::CompanyYear;
        group.companyCode = choice.companyCode;
        group.year = choice.year;
        group.files = files;
        return groups;
    }
    QMap<QString, std::size_t> byKey;  // kind, company and year -> group
    for (const QString& file : files) {
        BackupGroup group = GroupOf(QFileInfo(file).fileName());
        // "2024ABpr" gives "0AB2024" and "ABba" gives "1AB"; common files share "2".
        const QString key = QString::number(int(group.kind)) + group.companyCode + group.year;
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            // The size before the push is the new group's index; an index survives the vector's
            // growth, but not the sort below.
            found = byKey.insert(key, groups.size());
            groups.push_back(std::move(group));
        }
        groups[found.value()].files << file;
    }
    // The common group first; a company's own group before its years.
    const auto order = [](const BackupGroup& group) {
        // False sorts before true: common (false, ""), then AB's own (true, "AB", false), then its
        // 2024 (true, "AB", true, "2024").
        return std::make_tuple(group.kind != BackupGroup::Kind::Common, group.companyCode,
                               group.kind != BackupGroup::Kind::Company, group.year);
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const BackupGroup& a, const BackupGroup& b) { return order(a) < order(b); });
    return groups;
}

QString BackupGroupText(const BackupGroup& group) {
    switch (group.kind) {
        case BackupGroup::Kind::CompanyYear:
            return QStringLiteral("Azienda %1, anno %2").arg(group.companyCode, group.year);
        case BackupGroup::Kind::Company:
            return QStringLiteral("Archivi dell'azienda %1").arg(group.companyCode);
        case BackupGroup::Kind::Common:
            break;
    }
    return QStringLiteral("Archivi comuni");
}

}  // namespace maintenance
