// The sums of one settlement pass kept by code text, in cents: the period's, the ventilation's
// and the ventilation's verdict on the code. A register repeats a few code texts: a line finds
// its text's slot among them by its stored UTF-8 bytes (the last one met first) instead of the
// code table's rows, and when the pass ends each slot's sums go to the rows its text matches
// (VatCodeTotals::Add), with the number of its lines, which the rows leave out when no row holds
// the code. Sums in cents are the same whatever order the amounts come in, so the totals are
// those of adding the lines one by one. The texts after the first kKept (a damaged register's)
// have no slot: their amounts go to the rows line by line and their verdicts are asked each
// time.
//
//   CodeSums sums(totals, ventilationTotals);
//   sums.AddToPeriod(line.vatCode, taxable, vat);          // for each line of the pass
//   sums.Flush();                                          // when the pass ends
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8_text.h"
#include "platform/currency.h"
#include "vat_codes/vat_code_totals.h"

namespace vat_settlement {

using core::TextOf;

// What the ventilation makes of a code text: whether the code table holds it and, when it
// does, whether its lines qualify.
struct CodeVerdict {
    bool inTable = false;
    bool qualifies = false;
};

class CodeSums {
public:
    CodeSums(vat_codes::VatCodeTotals& period, vat_codes::VatCodeTotals& ventilation)
        : period_(period), ventilation_(ventilation) {}

    void AddToPeriod(std::string_view vatCode, platform::Currency taxable, platform::Currency vat) {
        Add(vatCode, &Slot::period, period_, taxable, vat);
    }
    void AddToVentilation(std::string_view vatCode, platform::Currency taxable,
                          platform::Currency vat) {
        Add(vatCode, &Slot::ventilation, ventilation_, taxable, vat);
    }
    // The verdict on the code, made by `make(code)` on the text's first line.
    template <class Make>
    CodeVerdict Verdict(std::string_view vatCode, Make&& make) {
        Slot* slot = SlotOf(vatCode);
        if (slot == nullptr) return make(TextOf(vatCode));
        if (!slot->verdict) slot->verdict = make(slot->code);
        return *slot->verdict;
    }

    // Each slot's sums added to the rows of its text; the slots are let go (a pass that
    // follows finds its texts and verdicts anew).
    void Flush();

private:
    struct Sums {
        platform::Currency taxable;
        platform::Currency vat;
        int lines = 0;
    };
    struct Slot {
        std::string bytes;
        QString code;
        Sums period;
        Sums ventilation;
        std::optional<CodeVerdict> verdict;
    };
    static constexpr std::size_t kKept = 64;

    // The slot of the text, made on its first line; null after kKept texts. Valid until the
    // next call.
    Slot* SlotOf(std::string_view vatCode) {
        if (last_ < slots_.size() && slots_[last_].bytes == vatCode) return &slots_[last_];
        return FindSlot(vatCode);
    }
    Slot* FindSlot(std::string_view vatCode);
    void Add(std::string_view vatCode, Sums Slot::*sums, vat_codes::VatCodeTotals& rows,
             platform::Currency taxable, platform::Currency vat) {
        Slot* slot = SlotOf(vatCode);
        if (slot == nullptr) {
            rows.Add(TextOf(vatCode), taxable, vat);
            return;
        }
        (slot->*sums).taxable += taxable;
        (slot->*sums).vat += vat;
        ++(slot->*sums).lines;
    }

    vat_codes::VatCodeTotals& period_;
    vat_codes::VatCodeTotals& ventilation_;
    std::vector<Slot> slots_;
    std::size_t last_ = 0;  // the slot found last
};

}  // namespace vat_settlement
