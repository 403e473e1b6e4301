// The archives found on disk for a slot of the company list: its year archives
// ("2024ADpc" ...) and its company archive ("ADba"), whatever year and whether whole or not.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace companies {

// The files of the data folder at the names of a slot's archives, by slot code: every entry
// (a file of any kind, a link, a folder) named as one of the three files (".ISD", ".ISM",
// ".ISF") of an archive the program keeps under a name holding the code. One reading of the
// folder.
QMap<QString, QStringList> SlotFilesOnDisk();

// The archive names of the slot `code` in the data folder, from SlotFilesOnDisk.
QStringList SlotArchivesOnDisk(const QString& code);

// Removes every archive of SlotArchivesOnDisk(code). Only for a slot whose creation was
// stopped (companies/slot_claim.h): its archives belong to no company, they are what that
// creation made before its slot was listed. A removal that fails is reported (operation
// "cancellazione archivi" at `position`); false then.
bool RemoveSlotArchives(const QString& code, int position);

}  // namespace companies
