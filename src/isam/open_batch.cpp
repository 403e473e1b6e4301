/*
 * Keeps the one open batch in a global pointer, which lookups and failure notes consult.
 * AnswerWrite passes a write's status through and lets a real failure mark the batch.
 */
#include "isam/open_batch.h"

#include <sys/stat.h>

#include "isam/isam.h"

namespace isam::detail {
namespace {

std::unique_ptr<OpenBatch> gBatch;

bool KeepsBatchGoing(int status) {
    return status == kOk || status == kNotFound || status == kDuplicate || status == kNoCurrent;
}

}  // namespace

OpenBatch* TheOpenBatch() { return gBatch.get(); }

void SetOpenBatch(std::unique_ptr<OpenBatch> batch) { gBatch = std::move(batch); }

const std::string* BatchSchema(const FileId& file) {
    if (!gBatch) return nullptr;
    for (const auto& [member, schema] : gBatch->members) {
        // Points into the batch: invalid once SetOpenBatch replaces it.
        if (member == file) return &schema;
    }
    return nullptr;
}

bool BatchOpen() { return gBatch != nullptr; }

sqlite3* BatchHost() { return gBatch ? gBatch->host : nullptr; }

int BatchFailure() { return gBatch ? gBatch->status : kOk; }

int FailBatch(int status) {
    // Only the first failure is kept: after kBusy, a later kDiskError leaves status at kBusy.
    if (gBatch && gBatch->status == kOk) gBatch->status = status;
    return status;
}

bool InOpenBatch(const ArchivePaths& paths) {
    // A failed stat answers false.
    struct stat info;
    return gBatch && stat(paths.data.c_str(), &info) == 0 &&
           BatchSchema(FileId{info.st_dev, info.st_ino}) != nullptr;
}

int AnswerWrite(int status) { return KeepsBatchGoing(status) ? status : FailBatch(status); }

}  // namespace isam::detail
