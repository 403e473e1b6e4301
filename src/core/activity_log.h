// The activity log's entry told to no one (core/archive_status.h, WriteArchiveErrorLog, tells
// what stands in the log's place): for an operation that says in its own message what it did
// not record.
//
//   const platform::DataWrite logged = core::AppendActivityLog();
//   if (!logged.written()) notRecorded << logged.Refusal();
#pragma once

#include "platform/data_folder_files.h"

namespace core {

// Appends one entry with gLogMessage to gDataDir + gYear + gCompanyCode + "--.isx", dated with
// the day and time of the clock at this moment, when the log is a regular file with no second
// name reached without a link: whether it was written.
platform::DataWrite AppendActivityLog();

}  // namespace core
