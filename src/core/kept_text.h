// KeptText: a text's bytes copied into room kept from one copy to the next, so that a text
// read from a row outlives the row without an allocation: the room within holds the short
// texts (codes, dates, numbers), a buffer grown only for a longer one. The view of the last
// copy stands until the next.
//
//   core::KeptText party;
//   const std::string_view code = party.Assign(row.Text(field));
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace core {

class KeptText {
public:
    KeptText() = default;
    KeptText(const KeptText&) = delete;
    KeptText& operator=(const KeptText&) = delete;

    // Copies `text` in place of the last one; its copy.
    std::string_view Assign(std::string_view text) {
        if (text.size() > capacity_) {
            capacity_ = std::max(text.size(), 2 * capacity_);
            heap_ = std::make_unique<char[]>(capacity_);
            data_ = heap_.get();
        }
        if (!text.empty()) std::memcpy(data_, text.data(), text.size());
        size_ = text.size();
        return view();
    }
    std::string_view view() const { return {data_, size_}; }

private:
    static constexpr std::size_t kInline = 40;
    char inline_[kInline];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    std::size_t capacity_ = kInline;
    std::size_t size_ = 0;
};

}  // namespace core
