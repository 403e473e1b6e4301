#include "isam/row_steps.h"

#include <mutex>

#include "isam/archive.h"
#include "isam/busy_archive.h"
#include "isam/handle_table.h"

namespace isam {

struct RowSteps::Kept {
    detail::Archive* archive = nullptr;  // the archive `resolved` is of
    detail::Archive::Resolved resolved;
    // The archive found on the handle, while the count of closed handles is `closed`.
    detail::Archive* found = nullptr;
    std::uint64_t closed = 0;
};

RowSteps::RowSteps(std::int32_t handle, int field, const std::vector<int>* fields,
                   const KeyFilter* filter, bool ids, const std::string* last)
    : handle_(handle),
      field_(field),
      fields_(fields),
      filter_(filter),
      ids_(ids),
      last_(last),
      kept_(std::make_unique<Kept>()) {}

RowSteps::~RowSteps() = default;

int RowSteps::Read(int op, const std::string& key, RowReader& reader) {
    std::lock_guard lock(detail::LibraryMutex());
    // A handle names one archive for as long as it is open: the same archive found is the
    // one resolved for, when it was. While no handle was closed it is the one found before.
    const std::uint64_t closed = detail::HandlesClosed();
    if (kept_->found == nullptr || kept_->closed != closed) {
        kept_->found = detail::FindArchive(handle_);
        kept_->closed = closed;
    }
    detail::Archive* archive = kept_->found;
    if (archive == nullptr) return kBadHandle;
    // A read another process held past the bound names its archive, as every call on a handle
    // names it (busy_archive.h).
    if (op != 2)
        return detail::NotingBusy(archive->Read(field_, op, key, fields_, filter_, reader, ids_),
                                  archive->name());
    if (archive != kept_->archive || !archive->StillResolved(kept_->resolved)) {
        kept_->archive = nullptr;
        const int status = archive->Resolve(field_, fields_, filter_, ids_, last_, kept_->resolved);
        if (status != kOk) return detail::NotingBusy(status, archive->name());
        kept_->archive = archive;
    }
    return detail::NotingBusy(archive->StepResolved(kept_->resolved, reader), archive->name());
}

}  // namespace isam
