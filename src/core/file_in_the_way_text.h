// What the user is told when a file beside an archive is not one the program opens (a link,
// a second name, a pipe, a folder, a device, a super-journal larger than a real one, a journal
// naming a file that is no super-journal of its folder: isam::kFileInTheWay,
// isam/file_in_the_way.h): the file, named, what stands there, that nothing was written, and
// that removing it lets the program go on. A file that may hold the books' old pages (a journal,
// a super-journal) is never to be removed: the text names it, and the files of a batch that
// come from an older state of the archives with it, and says to have them examined.
#pragma once

#include <QString>

#include "isam/file_in_the_way.h"

namespace core {

QString FileInTheWayText(const isam::FileInTheWay& file);
// The same text for a file in the way of a removal (an archive deleted with a year, or with the
// remains of a stopped creation): an operation that goes on past it and removes what else it
// removes, so the text says the file is not removed and the operation is left incomplete,
// never that nothing was written.
QString RemovalInTheWayText(const isam::FileInTheWay& file);
// A file's path as every message naming a file in the way shows it: a file of a folder the
// program holds (a restore's staging folder, isam/held_folder.h) under the name the program
// made the folder at, never through the descriptor's name; any other path as it is.
QString ShownFilePath(const std::string& path);
// What stands at the file's name, as the text tells it ("una cartella").
QString WhatStandsThere(isam::FileInTheWay::What what);
// Shows the text of this thread's last kFileInTheWay (style 16, title "Errore"); with
// `removal`, RemovalInTheWayText's.
void ShowFileInTheWay(bool removal = false);

}  // namespace core
