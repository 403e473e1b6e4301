#include "core/data_file_refusal.h"

#include "core/reporter.h"

namespace core {

bool RefuseLinked(const platform::DataWrite& done) {
    using Outcome = platform::DataWrite::Outcome;
    if (done.outcome != Outcome::Link) return false;
    Refuse(done.Refusal());
    return true;
}

}  // namespace core
