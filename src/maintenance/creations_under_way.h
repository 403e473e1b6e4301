// What another workstation is making in the data folder at this moment, which a backup waits for
// rather than take a part of it: an archive being created (its database without its layout
// file: the create holds the archive's open marker, isam/work_under_way.h), a year being made
// (a new year, whose run holds its lock on the counters of the year before: companies/new_year.h)
// and a company being made (a new company or a duplication, whose claim holds the slot's lock in
// the company list: companies/slot_claim.h). Each is told by a lock its maker holds, which a
// maker that died has lost: what a creation that died left is taken as it stands.
//
// Nothing is opened, taken or waited for: a backup asks before it lists what it takes, and
// again once it holds it, so that a creation is wholly in the zip (ended before the list) or
// wholly out of it (begun after), never listed half made.
//
//   const QString making = CreationUnderWay(FilesOfItemList(itemList));
//   if (!making.isEmpty()) ... in use: let go, look again within the bound, then name it
#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// The archive to name in use (its path without extension) for the first creation under way
// among `files` (full paths, as FilesOfItemList lists them): the archive being created, the
// "ct" of the year being made, or the first archive of the company being made; "" when none.
QString CreationUnderWay(const QStringList& files);

}  // namespace maintenance
