// One slot of the company list "dataz" (380 slots, keyed by the two-letter company code).
#pragma once

#include <QString>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

struct CompanyRecord {
    static constexpr store::Archive kArchive = store::Archive::Companies;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kNameIndex = 1;  // companyName
    QString companyName;           // indexed on 40; empty in a free slot
    QString address;
    QString town;
    QString vatNumber;
    std::int16_t slotUsed = 0;     // 1 once a company was created in the slot
    std::int16_t slotActive = 0;   // 1 while a company exists in the slot; kBeingMade
    QString password;              // empty, or the stored (shifted) form

    // slotActive of a free slot (empty name, slotUsed as it was) that a creation or a
    // duplication has taken and is making: companies/slot_claim.h.
    static constexpr std::int16_t kBeingMade = -1;

    static constexpr const char* kLayout = "x40$,$,$,$,%,%,$";
    static constexpr int kIdLength = 2;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.companyName, r.address, r.town, r.vatNumber, r.slotUsed, r.slotActive,
                        r.password);
    }
};

}  // namespace core
