// Every record of an archive as the library stores it (its list of fields), by id: for what
// reads an archive whatever its record type, such as a copy or a comparison of two states, and
// for what writes records so kept (a new company's starting records,
// core/company_year_archives.h).
//
//   std::map<QString, isam::Record> records;
//   if (const int status = store::ReadRawRecords(archive.handle(), records)) ...
//   store::WriteRawRecord(handle, store::Archive::Counters, id, record, kWriteStore);
#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "core/store/archive.h"
#include "core/store/record_calls.h"
#include "isam/isam.h"

namespace core::store {

// Reads the records of the archive on `handle` in id order into `records`. Answers isam::kOk
// when every record was read, otherwise the status of the read that failed (the records read
// before it are kept).
int ReadRawRecords(std::int32_t handle, std::map<QString, isam::Record>& records);

// Writes `record` under `id` on `handle`, an archive of `archive`'s kind, in `mode` (store,
// add, rewrite): judged as the typed write of the archive's record type judges it (finds.h),
// so that a record written here is stored as that write would store it. Answers its status.
int WriteRawRecord(std::int32_t handle, Archive archive, const QString& id,
                   const isam::Record& record, WriteMode mode);

}  // namespace core::store
