// Every record of an archive as the library stores it (its list of fields), by id: for what
// reads an archive whatever its record type, such as a copy or a comparison of two states.
//
//   std::map<QString, isam::Record> records;
//   if (const int status = store::ReadRawRecords(archive.handle(), records)) ...
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "isam/isam.h"

namespace core::store {

// Reads the records of the archive on `handle` in id order into `records`. Answers isam::kOk
// when every record was read, otherwise the status of the read that failed (the records read
// before it are kept).
int ReadRawRecords(std::int32_t handle, std::map<QString, isam::Record>& records);

}  // namespace core::store
