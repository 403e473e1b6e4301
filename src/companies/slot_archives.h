// The archives found on disk for a slot of the company list: its year archives
// ("2024ADpc" ...) and its company archive ("ADba"), whatever year and whether whole or not.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

// The archive names of the slot `code` in the data folder: every name the program keeps an
// archive under that holds the code, with any of the archive's files on disk.
QStringList SlotArchivesOnDisk(const QString& code);

// Removes every archive of SlotArchivesOnDisk(code). A free slot's archives belong to no
// company: they are what a new company's creation stopped before its slot was written left,
// and a new company never takes them as its own. A removal that fails is reported (operation
// "cancellazione archivi" at `position`); false then.
bool RemoveSlotArchives(const QString& code, int position);

}  // namespace companies
