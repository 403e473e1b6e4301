#include "core/store/read_snapshot.h"

#include <vector>

#include "isam/read_transaction.h"

namespace core::store {

namespace {
template <class Archives>
std::vector<std::int32_t> HandlesOf(const Archives& archives) {
    std::vector<std::int32_t> handles;
    for (Archive archive : archives) handles.push_back(Handle(archive));
    return handles;
}
}  // namespace

ReadSnapshot::ReadSnapshot(std::initializer_list<Archive> archives)
    : transaction_(std::make_unique<isam::ReadTransaction>(HandlesOf(archives))) {}

ReadSnapshot::ReadSnapshot(const std::vector<Archive>& archives)
    : transaction_(std::make_unique<isam::ReadTransaction>(HandlesOf(archives))) {}

ReadSnapshot::~ReadSnapshot() = default;

}  // namespace core::store
