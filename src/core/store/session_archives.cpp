#include "core/store/session_archives.h"

#include "core/store/archive_table.h"

namespace core::store {

int OpenForSession(Archive archive, int position) {
    return detail::OpenWithChecks(archive, position);
}

int CloseForSession(Archive archive, int position) {
    return detail::CloseWithCheck(archive, position);
}

}  // namespace core::store
