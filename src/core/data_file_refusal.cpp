/*
 * Turns a write refused for what stands at its path into a user message.
 */
#include "core/data_file_refusal.h"

#include "core/reporter.h"

namespace core {

bool RefuseUnwritable(const platform::DataWrite& done) {
    if (!done.standsInItsPlace()) return false;
    Refuse(done.Refusal());
    return true;
}

}  // namespace core
