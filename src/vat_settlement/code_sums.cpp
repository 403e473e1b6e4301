#include "vat_settlement/code_sums.h"

namespace vat_settlement {

CodeSums::Slot* CodeSums::FindSlot(const QString& vatCode) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (SameText(slots_[i].code, vatCode)) {
            last_ = i;
            return &slots_[i];
        }
    }
    if (slots_.size() >= kKept) return nullptr;
    // A text of its own: the line's is the scan's record, which the next line writes over.
    slots_.push_back(Slot{QString(vatCode.constData(), vatCode.size()), {}, {}, std::nullopt});
    last_ = slots_.size() - 1;
    return &slots_.back();
}

void CodeSums::Flush() {
    for (const Slot& slot : slots_) {
        period_.Add(slot.code, slot.period.taxable, slot.period.vat);
        ventilation_.Add(slot.code, slot.ventilation.taxable, slot.ventilation.vat);
    }
    slots_.clear();
    last_ = 0;
}

}  // namespace vat_settlement
