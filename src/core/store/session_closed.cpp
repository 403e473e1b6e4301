#include "core/store/session_closed.h"

#include "core/store/archive_table.h"

namespace core::store {

SessionArchivesClosed::SessionArchivesClosed(std::initializer_list<ArchiveAt> closes,
                                             std::initializer_list<ArchiveAt> reopens)
    : reopens_(reopens) {
    for (const ArchiveAt& close : closes) detail::CloseWithCheck(close.archive, close.position);
}

SessionArchivesClosed::~SessionArchivesClosed() {
    for (const ArchiveAt& open : reopens_) detail::OpenWithChecks(open.archive, open.position);
}

}  // namespace core::store
