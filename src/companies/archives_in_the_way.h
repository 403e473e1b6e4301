// What keeps a creation from making archives: the entries of the data folder that stand at
// their names, judged by the library's one rule (isam::Creatable: what a create that did not
// finish left is no hindrance, anything else is); what a creation of the program can have
// left at its names, told apart from anything else by its state; and the words that name
// files in the way to the user. Nothing is made over them, nothing is removed here: the user
// is told which files stand there.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

#include "isam/isam.h"

namespace companies {

// The files (names in the data folder, in the order given) standing at the names of those of
// `archives` (full archive names) that a create could not make (isam::Creatable): whatever
// stands at NAME.ISD, NAME.ISM or NAME.ISF, of any kind, a link not followed. Empty when every
// archive can be made.
QStringList FilesInTheWay(const QStringList& archives);

// Whether what stands at the archive's names (a full archive name the program gives, its kind
// in core/archive_catalogue.h) is what a creation of the program can have left there when it
// was stopped at any instant: nothing in the way of a create (FilesInTheWay: nothing, or a
// create that did not finish), or a whole archive - opened (a batch it was stopped in settled),
// passing the library's check of its files against the layout its name gives it - holding no
// record, or exactly the records `filled` gives when given (by id, as the library stores them;
// nullopt when they cannot be known). Anything else - a record more, another value, another
// layout, a file of another kind - is not a creation's. The records are counted first (at most
// one more than expected) and read, with `filled` asked, only when the archive holds some, so
// that a large archive of another office is never read whole.
using FilledRecords = std::function<std::optional<std::map<QString, isam::Record>>()>;
bool LeftAsCreated(const QString& archive, const FilledRecords& filled = {});

// The files quoted for a message, each cut to a readable length: the first few, then how many
// more ("\"2026AEia.ISD\", \"2026AEia.ISM\" e altri 3 file").
QString NamedFiles(const QStringList& files);

// The refusal of a new company or a duplication when every free slot has files of its code in
// the data folder, naming those of the first.
QString SlotsInTheWayText(const QStringList& files);
// The refusal of a new year whose archives' names are taken by `files`.
QString YearInTheWayText(const QStringList& files);

}  // namespace companies
