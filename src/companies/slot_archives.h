// The archives found in the data folder under the slots of the company list: for each code,
// its year archives ("2024ADpc" ...) and its company archive ("ADba"), whatever year, whole or
// not. Whether one keeps a slot from being taken is the library's one rule
// (companies/archives_in_the_way.h), asked by the slot choice (companies/slot_claim.h).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace companies {

// By slot code, the full names (gDataDir + name) of the archives of which any entry stands in
// the data folder (a file of any kind, a link, a folder) at one of the three files' names
// (".ISD", ".ISM", ".ISF": the library's endings, isam/archive_names.h), for every archive name
// the program gives that holds the code. One reading of the folder.
QMap<QString, QStringList> SlotArchivesOnDisk();

// The archives of SlotArchivesOnDisk() under the slot `code`.
QStringList SlotArchivesOnDisk(const QString& code);

}  // namespace companies
