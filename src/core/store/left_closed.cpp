/*
 * Keeps the words of archives left closed in one map for the whole process: keeping an archive
 * again replaces its words, and forgetting one that is not there does nothing.
 */
#include "core/store/left_closed.h"

#include <map>

#include "core/store/archive_list.h"

namespace core::store {

namespace {
std::map<Archive, QString>& Left() {
    static std::map<Archive, QString> left;
    return left;
}
}  // namespace

void KeepLeftClosed(Archive archive, const QString& words) { Left()[archive] = words; }

void ForgetLeftClosed(Archive archive) { Left().erase(archive); }

bool IsLeftClosed(Archive archive) { return Left().contains(archive); }

QString LeftClosedText(int archiveNumber) {
    // The map is keyed by Archive, so a number is matched by walking it.
    for (const auto& [archive, words] : Left())
        if (Number(archive) == archiveNumber) return words;
    return QString();
}

}  // namespace core::store
