// The temporary files that a write killed midway leaves beside the file it was making, found
// by the writer's own pattern and removed: a zip's "NAME.zip.part~.XXXXXX" (libzip's, beside
// the part file platform::WriteZip writes) and a replaced data file's "NAME.XXXXXX~"
// (platform::ReplaceDataFile's). Only an entry named by the pattern exactly, and judged by the
// program's one rule of opening (isam/open_rule.h) a regular file with one name, is removed:
// a user's file of a like name, a link or a folder there is left as it stands. Likewise the
// empty folders a making killed before it put anything in them leaves (a restore's staging
// folder under its making name): only a folder named by the pattern exactly, and only empty,
// is removed (by its folder's descriptor, in one call that removes nothing else: a link, a
// file or a folder holding anything is left).
//
//   platform::RemoveLeftTemporaries(folder, {platform::ZipPartTemporaries("Backup.zip.part~")});
#pragma once

#include <string>
#include <vector>

#include "folder/data_folder.h"

namespace platform {

// The names of one writer's temporaries: `prefix`, then `least` to `most` ASCII letters or
// digits, then `suffix`.
struct TemporaryPattern {
    std::string prefix;
    int least = 0;
    int most = 0;
    std::string suffix;

    bool Matches(const std::string& name) const;
};

// libzip's temporary of the zip it writes at `zipName`: "zipName." and six letters or digits.
TemporaryPattern ZipPartTemporaries(const std::string& zipName);
// ReplaceDataFile's temporary of `fileName`: "fileName.", a number in base 36, "~".
TemporaryPattern ReplacedFileTemporaries(const std::string& fileName);

// Removes the entries of `folder` that one of the patterns names and that are regular files
// with one name; how many were removed.
int RemoveLeftTemporaries(const folder::FolderHandle& folder,
                          const std::vector<TemporaryPattern>& patterns);

// Removes the entries of `folder` that `pattern` names and that are empty folders; how many
// were removed.
int RemoveLeftEmptyFolders(const folder::FolderHandle& folder, const TemporaryPattern& pattern);

}  // namespace platform
