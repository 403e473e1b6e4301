#include "vat_settlement/code_sums.h"

namespace vat_settlement {

CodeSums::Slot* CodeSums::SlotOf(const QString& vatCode) {
    if (last_ < slots_.size() && SameText(slots_[last_].code, vatCode)) return &slots_[last_];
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

void CodeSums::AddToPeriod(const QString& vatCode, platform::Currency taxable,
                           platform::Currency vat) {
    Slot* slot = SlotOf(vatCode);
    if (slot == nullptr) {
        period_.Add(vatCode, taxable, vat);
        return;
    }
    slot->period.taxable += taxable;
    slot->period.vat += vat;
}

void CodeSums::AddToVentilation(const QString& vatCode, platform::Currency taxable,
                                platform::Currency vat) {
    Slot* slot = SlotOf(vatCode);
    if (slot == nullptr) {
        ventilation_.Add(vatCode, taxable, vat);
        return;
    }
    slot->ventilation.taxable += taxable;
    slot->ventilation.vat += vat;
}

void CodeSums::Flush() {
    for (const Slot& slot : slots_) {
        period_.Add(slot.code, slot.period.taxable, slot.period.vat);
        ventilation_.Add(slot.code, slot.ventilation.taxable, slot.ventilation.vat);
    }
    Drop();
}

void CodeSums::Drop() {
    slots_.clear();
    last_ = 0;
}

}  // namespace vat_settlement
