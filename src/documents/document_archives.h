// The archives a document save writes besides the counters, opened with their open procedures
// for one scope and closed at its end: the member's VAT register, the document lines and the
// deadline archive of the party's side.
#pragma once

#include <cstdint>
#include <vector>

#include "deadlines/deadline_access.h"
#include "documents/document_member.h"

namespace documents {

class DocumentArchives {
public:
    DocumentArchives(Register registerKind, deadlines::DeadlineSide side);
    ~DocumentArchives();
    DocumentArchives(const DocumentArchives&) = delete;
    DocumentArchives& operator=(const DocumentArchives&) = delete;

    // True when every open succeeded (a failed open was reported by its procedure).
    bool opened() const { return opened_; }
    // The handles of a save's batch: "pr", the register, "tt", the deadlines.
    std::vector<std::int32_t> BatchHandles() const;

private:
    Register register_;
    deadlines::DeadlineSide side_;
    int openedCount_ = 0;
    bool opened_ = false;
};

// The register's handle and archive number.
std::int32_t RegisterHandle(Register registerKind);
int RegisterArchive(Register registerKind);

}  // namespace documents
