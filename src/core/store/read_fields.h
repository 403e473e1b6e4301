// The fields of a record that a read needs, named by the record's members: a scan given them
// reads and decodes only those columns of each record (besides its id and the value of the
// index it follows), and leaves every other member of the record it hands over as the
// record's default (empty text, zero).
//
//   const auto fields = store::FieldsOf(&SalesVatRowRecord::taxableAmount,
//                                       &SalesVatRowRecord::vatCode);
//   store::ForEachInRange<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex, month, fields,
//       [&](const SalesVatRowRecord& line) { sum(line.vatCode, line.taxableAmount); });
//
// Make a set once per report (or once per program, static const): naming the members costs
// a look at the record's field list.
#pragma once

#include <vector>

#include "core/records/codec.h"

namespace core::store {

template <class R>
class ReadFields {
public:
    template <class... T>
    explicit ReadFields(T R::*... members) {
        (numbers_.push_back(records::FieldNumber(members)), ...);
    }

    // Names one more member.
    template <class T>
    void Add(T R::* member) {
        numbers_.push_back(records::FieldNumber(member));
    }

    // The field numbers named, as the library takes them.
    const std::vector<int>& numbers() const { return numbers_; }

private:
    std::vector<int> numbers_;
};

// ReadFields of the record whose members are named.
template <class R, class... T>
ReadFields<R> FieldsOf(T R::*... members) {
    return ReadFields<R>(members...);
}

}  // namespace core::store
