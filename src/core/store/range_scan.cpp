#include "core/store/range_scan.h"

namespace core::store {

namespace detail {

std::string FoldedKey(const QString& key) { return isam::FoldKey(key.toStdString()); }

bool PastLast(const QString& key, qsizetype lastLength, const std::string& lastFolded) {
    return FoldedKey(key.left(lastLength)) > lastFolded;
}

bool PastLast(const std::string& key, qsizetype lastLength, const std::string& lastFolded) {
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
            return PastLast(QString::fromStdString(key), lastLength, lastFolded);
        bytes += length;
        units += width;
    }
    return isam::FoldKey(key.substr(0, bytes)) > lastFolded;
}

}  // namespace detail

bool KeyRange::After(const QString& key) const {
    return !last.isEmpty() && detail::PastLast(key, last.size(), detail::FoldedKey(last));
}

}  // namespace core::store
