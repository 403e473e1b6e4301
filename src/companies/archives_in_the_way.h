// What keeps a creation from making archives: the entries of the data folder that stand at
// their names, and the words that name such files to the user. Nothing is made over them,
// nothing is removed: the user is told which files stand there.
#pragma once

#include <QString>
#include <QStringList>

namespace companies {

// The files (names in the data folder, in the order given) standing at the names of those of
// `archives` (full archive names) that a create could not make (isam::Creatable): whatever
// stands at NAME.ISD, NAME.ISM or NAME.ISF, of any kind, a link not followed. Empty when every
// archive can be made.
QStringList FilesInTheWay(const QStringList& archives);

// The files quoted for a message, each cut to a readable length: the first few, then how many
// more ("\"2026AEia.ISD\", \"2026AEia.ISM\" e altri 3 file").
QString NamedFiles(const QStringList& files);

// The refusal of a new company or a duplication when every free slot has files of its code in
// the data folder, naming those of the first.
QString SlotsInTheWayText(const QStringList& files);
// The refusal of a new year whose archives' names are taken by `files`.
QString YearInTheWayText(const QStringList& files);

}  // namespace companies
