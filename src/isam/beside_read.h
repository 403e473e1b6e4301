// A small file beside an archive read whole, through the one open of such files
// (beside_open.h): never through a link, never waiting on a pipe, and never more than a real
// one holds.
//
//   std::string text;
//   const int status = ReadBeside(paths.meta, kMaxMetaSize, text);
#pragma once

#include <string>

namespace isam::detail {

// The bytes of `path` into `content`: kOk; kFileInTheWay (LastFileInTheWay names it) for what
// OpenBeside refuses, and for a file that grew past `limit` bytes after the open's check;
// kMissing when there is no such file; or the status of the disk's failure.
int ReadBeside(const std::string& path, long long limit, std::string& content);

// The bytes of the open file `fd`, from where it stands, into `content`, read no further than
// one buffer past `limit` bytes (`content` longer than `limit` tells a file too large): 0, or
// the errno of the read that failed.
int ReadUpTo(int fd, long long limit, std::string& content);

}  // namespace isam::detail
