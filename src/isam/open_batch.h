// The process's open batch as the archives see it: the database files it covers, each under
// its schema on the host connection, and the first failure of a call inside it. The batch's
// beginning and end (batch_state.h) fill it and clear it; an archive asks it where its
// statements run and whether its write may go on.
//
// Every function here is called with the library mutex held.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "isam/archive_files.h"

namespace isam::detail {

struct OpenBatch {
    sqlite3* host = nullptr;
    std::vector<std::pair<FileId, std::string>> members;  // every covered file, its schema
    int depth = 0;
    int status = 0;        // kOk, or the batch's first failure
    int startChanges = 0;  // sqlite3_total_changes of the host when the batch began
};

// The open batch, or null when none is open; SetOpenBatch(nullptr) ends it.
OpenBatch* TheOpenBatch();
void SetOpenBatch(std::unique_ptr<OpenBatch> batch);

// The schema under which the open batch has `file`, or null when no batch is open or it does
// not cover the file.
const std::string* BatchSchema(const FileId& file);
bool BatchOpen();
// The connection that hosts the open batch (null when none is open).
sqlite3* BatchHost();
// The first failure inside the open batch (kOk when none, or when no batch is open).
int BatchFailure();

// Makes the open batch fail (when it has not failed yet); answers `status`.
int FailBatch(int status);

// The answer of a write call: a failure (any status but kOk and the answers that changed
// nothing: kNotFound, kDuplicate, kNoCurrent) makes the open batch fail.
int AnswerWrite(int status);

// True while the open batch covers the archive's database file: it may not be removed or
// replaced then.
bool InOpenBatch(const ArchivePaths& paths);

}  // namespace isam::detail
