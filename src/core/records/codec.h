// The one codec between the record structs and the archive library's field list.
//
// Every record struct lists its fields once, in layout order, in a static Tie(); Encode and
// Decode walk that list. Field types map to the layout's types:
//   QString "$", double "#", std::int16_t "%", std::int32_t "&",
//   std::array<T, N> an "A<N>" array of T.
// Texts travel as UTF-8.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "isam/isam.h"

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
    out = QString::fromStdString(*s);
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
    for (std::size_t i = 0; i < N; ++i) out[i] = QString::fromStdString((*list)[i]);
    return true;
}
template <class T, std::size_t N>
bool FromValue(const isam::Value& v, std::array<T, N>& out) {
    const auto* list = std::get_if<std::vector<T>>(&v);
    if (!list || list->size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) out[i] = (*list)[i];
    return true;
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
    if (ok) record = std::move(decoded);
    return ok;
}

}  // namespace records

}  // namespace core
