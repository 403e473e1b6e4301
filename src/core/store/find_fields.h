// A find on an index that reads only the fields a caller names (read_fields.h), as FindId does
// on the id: a lookup that needs the record's id, or one field, does not decode the whole
// record. The other members of the record found keep their defaults.
//
//   static const auto kDescription = store::FieldsOf(&ChartEntryRecord::description);
//   const auto entry = store::FindFields<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex,
//                                                          text, kDescription);
//   if (entry) use(entry.id);
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

#include "core/store/finds.h"

namespace core::store {

// The record whose key in `index` is `key` (the first of equal keys), as Find answers it:
// its status, id and found key, and of the record the members of `fields`.
template <class R>
Found<R> FindFields(int index, const QString& key, const ReadFields<R>& fields,
                    std::int32_t handle = SessionHandle<R>()) {
    Found<R> found;
    R record;
    found.status = core::detail::ReadInto(handle, index, kReadFind, key, &fields.numbers(), nullptr,
                                          record, [&](const isam::Row& row) {
                                              records::AssignText(found.id, row.Id());
                                              records::AssignText(found.key, row.FoundKey());
                                          });
    if (found.status == isam::kOk) found.record = std::move(record);
    return found;
}

}  // namespace core::store
