/*
 * Finds or makes the slot that gathers one code text's sums, and at the end of a pass hands them
 * to the totals.
 */
#include "vat_settlement/code_sums.h"

namespace vat_settlement {

CodeSums::Slot* CodeSums::FindSlot(std::string_view vatCode) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].bytes == vatCode) {
            last_ = i;
            return &slots_[i];
        }
    }
    if (slots_.size() >= kKept) return nullptr;
    slots_.push_back(Slot{std::string(vatCode), TextOf(vatCode), {}, {}, std::nullopt});
    last_ = slots_.size() - 1;
    return &slots_.back();
}

void CodeSums::Flush() {
    for (const Slot& slot : slots_) {
        period_.Add(slot.code, slot.period.taxable, slot.period.vat, slot.period.lines);
        ventilation_.Add(slot.code, slot.ventilation.taxable, slot.ventilation.vat,
                         slot.ventilation.lines);
    }
    // Emptying the slots keeps a second Flush, or the next pass, from adding these sums again.
    slots_.clear();
    last_ = 0;
}

}  // namespace vat_settlement
