// The groups in which a backup reads its files, each group at one moment and closed before the
// next is opened, so that what a backup holds open is bounded by one group whatever the folder
// holds: a company backup is one group (its year, its company's own archives and the common
// archives, read together as one moment of the books); a backup of the whole folder reads a
// company's year at a time ("2024AB..."), a company's own archives at a time ("ABba") and the
// common archives together.
//
//   for (const BackupGroup& group : BackupGroups(FilesOfItemList(itemList), choice)) ...
//   BackupGroupText(group)   // "Azienda AB, anno 2024", for the backup's progress
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "maintenance/backup_items.h"

namespace maintenance {

struct BackupGroup {
    enum class Kind { CompanyYear, Company, Common };
    Kind kind = Kind::Common;
    QString companyCode;  // CompanyYear and Company
    QString year;         // CompanyYear
    QStringList files;    // full paths, in the order of the list
};

// The files (FilesOfItemList) in their groups, the groups in the order their first file has in
// the list, each group's files in the order of the list.
std::vector<BackupGroup> BackupGroups(const QStringList& files, const BackupChoice& choice);

// What the backup's progress says while it reads the group.
QString BackupGroupText(const BackupGroup& group);

}  // namespace maintenance
