// The plain files that may travel beside archives in a replacement (archive_replace.h), by
// file name, as the program says once: activity logs, last-backup dates. A replacement that
// names another plain file is refused, and a marker of the folder that names one is invalid
// (replacement_marker.h).
#pragma once

#include <string>

namespace isam {

// The plain files that may travel, by file name; none until set. Set once by the program
// before it replaces or opens archives, the same in every process.
void SetCarriedFiles(bool (*carried)(const std::string& name));

namespace detail {

// Whether a plain file of this name may travel in a replacement.
bool Carried(const std::string& name);

}  // namespace detail

}  // namespace isam
