/*
 * Builds find keys, each overload ending in isam::AppendIndexKey, so all cut and fold alike.
 */
#include "core/store/find_key.h"

#include "isam/key_fold.h"

namespace core::store {

std::string FindKey(std::string_view utf8, int indexLength) {
    std::string key;
    AppendFindKey(utf8, indexLength, key);
    return key;
}

std::string FindKey(const QString& text, int indexLength) {
    // The temporary UTF-8 string outlives the call that views it.
    return FindKey(text.toStdString(), indexLength);
}

void AppendFindKey(std::string_view utf8, int indexLength, std::string& out) {
    isam::AppendIndexKey(utf8, indexLength, out);
}

}  // namespace core::store
