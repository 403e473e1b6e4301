// The one codec between the record structs and the archive library's field list, or the row
// a read hands over (isam/row_read.h).
//
// Every record struct lists its fields once, in layout order, in a static Tie(); Encode,
// Decode and DecodeRowOver walk that list. Field types map to the layout's types:
//   QString "$", double "#", std::int16_t "%", std::int32_t "&",
//   std::array<T, N> an "A<N>" array of T.
// Texts travel as UTF-8.
#pragma once

#include <QString>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/records/text_assign.h"
#include "isam/isam.h"
#include "isam/row_read.h"

namespace core {

// The index of the record id: every archive's reads can follow it (the records' own indexes are
// named on their structs, e.g. ChartEntryRecord::kDescriptionIndex).
inline constexpr int kIdIndex = 0;

namespace records {

namespace detail {

inline isam::Value ToValue(const QString& v) { return v.toStdString(); }
inline isam::Value ToValue(double v) { return v; }
inline isam::Value ToValue(std::int16_t v) { return v; }
inline isam::Value ToValue(std::int32_t v) { return v; }

template <std::size_t N>
isam::Value ToValue(const std::array<QString, N>& v) {
    std::vector<std::string> out;
    out.reserve(N);
    for (const QString& s : v) out.push_back(s.toStdString());
    return out;
}
template <class T, std::size_t N>
isam::Value ToValue(const std::array<T, N>& v) {
    return std::vector<T>(v.begin(), v.end());
}

inline bool FromValue(const isam::Value& v, QString& out) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s) return false;
    AssignText(out, *s);
    return true;
}

// Numbers: the stored type of the layout; any numeric type is accepted and converted.
template <class T>
bool NumberFromValue(const isam::Value& v, T& out) {
    if (const auto* d = std::get_if<double>(&v)) out = static_cast<T>(*d);
    else if (const auto* i = std::get_if<std::int16_t>(&v)) out = static_cast<T>(*i);
    else if (const auto* l = std::get_if<std::int32_t>(&v)) out = static_cast<T>(*l);
    else return false;
    return true;
}
inline bool FromValue(const isam::Value& v, double& out) { return NumberFromValue(v, out); }
inline bool FromValue(const isam::Value& v, std::int16_t& out) { return NumberFromValue(v, out); }
inline bool FromValue(const isam::Value& v, std::int32_t& out) { return NumberFromValue(v, out); }

template <std::size_t N>
bool FromValue(const isam::Value& v, std::array<QString, N>& out) {
    const auto* list = std::get_if<std::vector<std::string>>(&v);
    if (!list || list->size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) AssignText(out[i], (*list)[i]);
    return true;
}
template <class T, std::size_t N>
bool FromValue(const isam::Value& v, std::array<T, N>& out) {
    const auto* list = std::get_if<std::vector<T>>(&v);
    if (!list || list->size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) out[i] = (*list)[i];
    return true;
}

// A field of a row that does not fit its member: kBadArchive when the read of its column as a
// field list would fail (an array whose text does not parse), else kBadRecord.
inline int Unfit(const isam::Row& row, int field) {
    isam::Value value;
    return row.Spec(field).arrayLength > 0 && !row.ValueOf(field, value) ? isam::kBadArchive
                                                                         : isam::kBadRecord;
}

// One field of a row into its member: kOk, or what Unfit answers when the field's type is not
// the member's.
inline int FromRow(const isam::Row& row, int field, QString& out) {
    const isam::FieldSpec& spec = row.Spec(field);
    if (spec.type != isam::FieldType::Text || spec.arrayLength > 0) return Unfit(row, field);
    AssignText(out, row.Text(field));
    return isam::kOk;
}
template <class T>
requires std::is_arithmetic_v<T>
int FromRow(const isam::Row& row, int field, T& out) {
    const isam::FieldSpec& spec = row.Spec(field);
    if (spec.arrayLength > 0) return Unfit(row, field);
    switch (spec.type) {
        case isam::FieldType::Text:
            return isam::kBadRecord;
        case isam::FieldType::Double:
            out = static_cast<T>(row.Double(field));
            break;
        case isam::FieldType::Int16:
            out = static_cast<T>(row.Int16(field));
            break;
        case isam::FieldType::Int32:
            out = static_cast<T>(row.Int32(field));
            break;
    }
    return isam::kOk;
}
template <class T, std::size_t N>
int FromRow(const isam::Row& row, int field, std::array<T, N>& out) {
    isam::Value value;
    if (!row.ValueOf(field, value)) return isam::kBadArchive;
    return FromValue(value, out) ? isam::kOk : isam::kBadRecord;
}

}  // namespace detail

// The record as the library's field list.
template <class R>
isam::Record Encode(const R& record) {
    isam::Record out;
    std::apply([&out](const auto&... field) { (out.push_back(detail::ToValue(field)), ...); },
               R::Tie(record));
    return out;
}

// The number (1..N, in layout order) of the record's field `member`: &SalesVatRowRecord::vatCode
// is 6. Asserts that the member is one of the record's fields.
template <class R, class T>
int FieldNumber(T R::* member) {
    const R sample{};
    const void* const address = &(sample.*member);
    int number = 0;
    int position = 0;
    std::apply([&](const auto&... field) {
        ((++position, number = static_cast<const void*>(&field) == address ? position : number), ...);
    }, R::Tie(sample));
    assert(number > 0 && "not a field of the record");
    return number;
}

// Sets the fields of the record that the row read (every field, or those a read of some named
// and the field it follows) straight from the row, over what they held; the others keep what
// they held. kOk; kBadRecord when the archive's fields are not the record's fields and types,
// the record then being partly set; kBadArchive when, as the read of a field list would, a
// field read does not parse (an array's text).
template <class R>
int DecodeRowOver(const isam::Row& row, R& record) {
    auto fields = R::Tie(record);
    constexpr std::size_t kCount = std::tuple_size_v<decltype(fields)>;
    int status = isam::kOk;
    if (row.FieldCount() != kCount) status = isam::kBadRecord;
    int field = 0;
    std::apply(
        [&](auto&... member) {
            ((++field, status = status != isam::kOk || !row.Read(field)
                                    ? status
                                    : detail::FromRow(row, field, member)),
             ...);
        },
        fields);
    if (status != isam::kBadRecord) return status;
    // A list of fields would first have read every field, answering kBadArchive for one
    // that does not parse.
    for (int n = 1; static_cast<std::size_t>(n) <= row.FieldCount(); ++n) {
        if (row.Read(n) && detail::Unfit(row, n) == isam::kBadArchive) return isam::kBadArchive;
    }
    return isam::kBadRecord;
}

// Fills the record from a field list; false (and the record unchanged) when the list does
// not have the record's fields and types.
template <class R>
bool Decode(const isam::Record& in, R& record) {
    R decoded;
    auto fields = R::Tie(decoded);
    if (in.size() != std::tuple_size_v<decltype(fields)>) return false;
    std::size_t i = 0;
    bool ok = true;
    std::apply([&](auto&... field) { ((ok = ok && detail::FromValue(in[i++], field)), ...); },
               fields);
    if (!ok) return false;
    record = std::move(decoded);
    return true;
}

}  // namespace records

}  // namespace core
