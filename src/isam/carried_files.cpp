/*
 * Keeps one process-wide predicate in an atomic pointer; while none is set, every name is answered
 * as not carried.
 */
#include "isam/carried_files.h"

#include <atomic>

namespace isam {
namespace {

std::atomic<bool (*)(const std::string&)> gCarried{nullptr};

}  // namespace

void SetCarriedFiles(bool (*carried)(const std::string& name)) { gCarried = carried; }

bool detail::Carried(const std::string& name) {
    const auto carried = gCarried.load();
    return carried != nullptr && carried(name);
}

}  // namespace isam
