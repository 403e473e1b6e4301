// The entry types ("m", "cc", "c", "f") that a description is wanted of: the lookup fields'
// type-ahead completes with them (windows/type_ahead.h), the entry check accepts them.
//
//   MatchSet::Of({"m", "cc"}).Matches("cc")  // true
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace accounts {

class MatchSet {
public:
    static MatchSet Any();
    static MatchSet Of(std::initializer_list<const char*> types);
    static MatchSet None();
    bool Matches(const QString& entryType) const;
    bool IsEmpty() const { return !any_ && types_.isEmpty(); }

private:
    bool any_ = false;
    QStringList types_;
};

}  // namespace accounts
