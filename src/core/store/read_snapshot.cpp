#include "core/store/read_snapshot.h"

#include <vector>

#include "core/vector_state.h"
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

// Every report starts its reads here, so the vector registers are made clean here: a report
// then runs as fast after the message windows, prints and paintings before it as in a fresh
// process (the toolkit's AVX code leaves their upper halves in use: core/vector_state.h).
ReadSnapshot::ReadSnapshot(std::initializer_list<Archive> archives)
    : transaction_(std::make_unique<isam::ReadTransaction>(HandlesOf(archives))) {
    CleanVectorState();
}

ReadSnapshot::ReadSnapshot(const std::vector<Archive>& archives)
    : transaction_(std::make_unique<isam::ReadTransaction>(HandlesOf(archives))) {
    CleanVectorState();
}

ReadSnapshot::~ReadSnapshot() = default;

}  // namespace core::store
