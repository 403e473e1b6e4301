// The groups in which a backup reads its files, each group's archives at one moment, so that
// what a backup holds open is bounded by a few groups whatever the folder holds, and a save of
// another workstation is wholly in the zip or wholly out of it whatever groups its archives
// fall in.
//
// A company backup is one group: its year, its company's own archives and the common archives,
// read together as one moment of the books. A backup of the whole folder reads, in this order:
// the common archives together; then, company by company, the company's own archives ("ABba")
// and each of its years ("2024AB...") in turn, all taken at the company's moment
// (grouped_inputs.h: the company's own archives held while each year is copied, each year let go
// once copied, then the company's own, before the zip reads any of them). So each save the
// program makes falls within what one moment holds:
//   - a save within one group (a document, a deadline, a bank movement, a counter, the chart,
//     the year's carry-over into the new year; a change of an asset; the company list, the VAT
//     codes, the parameters, the notes) is read at that group's moment;
//   - a fixed asset's registration writes the company's "ba" and the year's counters "pr" in
//     one batch: held as a writer holds it from before the company's years are copied until
//     after the last, "ba" keeps that batch from starting in between, so it is in both or in
//     neither (its writer waits at its start as it waits for any writer, as long as the copy of
//     the company lasts);
//   - a new company, or a duplicate, is listed in the company list only once its archives are
//     whole: the common archives are read first, and the backup lists the companies' files only
//     once it holds them (backup.cpp), so a company the zip lists has all its files in it.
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

// The files (FilesOfItemList) in their groups, each group's files in the order of the list. A
// backup of the whole folder: the common group first, then for each company in code order its
// own group and its years in order.
std::vector<BackupGroup> BackupGroups(const QStringList& files, const BackupChoice& choice);

// What the backup's progress says while it reads the group.
QString BackupGroupText(const BackupGroup& group);

}  // namespace maintenance
