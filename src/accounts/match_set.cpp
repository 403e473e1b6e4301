/*
 * Tells whether an entry type is wanted: either the set takes everything, or the type must equal
 * one of its strings, case included.
 */
#include "accounts/match_set.h"

namespace accounts {

MatchSet MatchSet::Any() {
    MatchSet set;
    set.any_ = true;
    return set;
}

MatchSet MatchSet::Of(std::initializer_list<const char*> types) {
    MatchSet set;
    for (const char* type : types) set.types_ << QString::fromLatin1(type);
    return set;
}

MatchSet MatchSet::None() { return MatchSet(); }

bool MatchSet::Matches(const QString& entryType) const {
    return any_ || types_.contains(entryType);
}

}  // namespace accounts
