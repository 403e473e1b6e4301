#include "core/store/range_scan.h"

namespace core::store {

namespace detail {

std::string FoldedKey(const QString& key) { return isam::FoldKey(key.toStdString()); }

bool PastLast(const QString& key, qsizetype lastLength, const std::string& lastFolded) {
    return FoldedKey(key.left(lastLength)) > lastFolded;
}

}  // namespace detail

bool KeyRange::After(const QString& key) const {
    return !last.isEmpty() && detail::PastLast(key, last.size(), detail::FoldedKey(last));
}

}  // namespace core::store
