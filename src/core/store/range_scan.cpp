#include "core/store/range_scan.h"

#include <algorithm>

#include "core/utf8_text.h"

namespace core::store {

int CountInRange(std::int32_t handle, int index, const KeyRange& range, std::int64_t limit,
                 std::int64_t& count) {
    return core::detail::CountRaw(handle, detail::FilterOf(index, range), limit, count);
}

namespace detail {

isam::KeyFilter FilterOf(int index, const KeyRange& range) {
    return {index, range.from.toStdString(), range.last.toStdString()};
}

std::string FoldedKey(const QString& key) { return isam::FoldKey(key.toStdString()); }

bool PastLast(const QString& key, qsizetype lastLength, const std::string& lastFolded) {
    return FoldedKey(key.left(lastLength)) > lastFolded;
}

bool PastLast(std::string_view key, qsizetype lastLength, const std::string& lastFolded) {
    // A head of plain ASCII (a date key, a code) is folded and compared byte by byte as it
    // is read, without a folded copy: a character of one byte is one unit, and folding only
    // lowers A-Z.
    const std::size_t head =
        std::min(key.size(), static_cast<std::size_t>(std::max<qsizetype>(lastLength, 0)));
    const auto* text = reinterpret_cast<const unsigned char*>(key.data());
    if (std::all_of(text, text + head, [](unsigned char byte) { return byte < 0x80; })) {
        const std::size_t common = std::min(head, lastFolded.size());
        for (std::size_t i = 0; i < common; ++i) {
            const unsigned char byte = text[i];
            const auto folded =
                byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
            const auto last = static_cast<unsigned char>(lastFolded[i]);
            if (folded != last) return folded > last;
        }
        return head > lastFolded.size();
    }
    // The bytes of the key's first lastLength UTF-16 units, as QString::left counts them (a
    // character of four bytes is two units).
    std::size_t bytes = 0;
    qsizetype units = 0;
    while (bytes < key.size() && units < lastLength) {
        const auto lead = static_cast<unsigned char>(key[bytes]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const qsizetype width = length == 4 ? 2 : 1;
        // A character that QString::left would cut in two: the text's own way.
        if (units + width > lastLength || bytes + length > key.size())
            return PastLast(TextOf(key), lastLength, lastFolded);
        bytes += length;
        units += width;
    }
    return isam::FoldKey(std::string(key.substr(0, bytes))) > lastFolded;
}

}  // namespace detail

bool KeyRange::After(const QString& key) const {
    return !last.isEmpty() && detail::PastLast(key, last.size(), detail::FoldedKey(last));
}

bool KeyRange::Before(const QString& key) const {
    if (from.isEmpty()) return false;
    // Against a first key of digits alone (a date key) folding changes nothing: a letter is
    // above every digit either way, so the texts are compared as they are.
    const bool digits = std::all_of(from.cbegin(), from.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (digits) return QStringView(key).compare(from) < 0;
    return detail::FoldedKey(key) < detail::FoldedKey(from);
}

}  // namespace core::store
