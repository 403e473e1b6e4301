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
#include <cstdint>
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
        const std::size_t size = text.size();
        if (size <= 16)
            CopyShort(text.data(), size, data_);
        else
            std::memcpy(data_, text.data(), size);
        size_ = size;
        return view();
    }
    std::string_view view() const { return {data_, size_}; }

private:
    // A text of up to 16 bytes (most of a row's: codes, dates, numbers) copied by two moves of
    // a fixed width that overlap, instead of a call of memcpy for a few bytes.
    static void CopyShort(const char* from, std::size_t size, char* to) {
        if (size >= 8) {
            std::uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + size - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + size - 8, &tail, 8);
        } else if (size >= 4) {
            std::uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + size - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + size - 4, &tail, 4);
        } else if (size > 0) {
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        }
    }

    static constexpr std::size_t kInline = 40;
    char inline_[kInline];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    std::size_t capacity_ = kInline;
    std::size_t size_ = 0;
};

}  // namespace core
