// A stored text (UTF-8) written into a QString over what it held: the records' decode and the
// scans that keep a text from line to line write their texts with it.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace core::records {

// Sets `out` to a UTF-8 text over what it held, as `out = QString::fromStdString(utf8)` would:
// a record decoded in place over the one before keeps the texts that did not change, and a
// text of plain ASCII is written into out's own memory when out holds it alone and has room
// (a scan allocates nothing for a field that changes from line to line). A null or shared
// `out`, an empty or a non-ASCII text take fromStdString's own way. A scan that hands over
// its row's texts as views (core/store/row_scan.h, register_rows.h) fills kept texts with it.
inline void AssignText(QString& out, std::string_view utf8) {
    const std::size_t size = utf8.size();
    if (size == 0 || out.isNull()) {
        out = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size));
        return;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    // Plain ASCII equal character for character up to `same`.
    std::size_t same = 0;
    if (out.size() == static_cast<qsizetype>(size)) {
        const QChar* chars = out.constData();
        while (same < size && bytes[same] < 0x80 && chars[same].unicode() == bytes[same]) ++same;
        if (same == size) return;
    }
    const auto whole = [&] { out = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(size)); };
    if (out.isDetached() && out.capacity() >= static_cast<qsizetype>(size)) {
        // In one pass: a character of more than one byte makes the whole text over.
        if (out.size() != static_cast<qsizetype>(size)) out.resize(static_cast<qsizetype>(size));
        QChar* chars = out.data();
        for (std::size_t i = same; i < size; ++i) {
            if (bytes[i] >= 0x80) return whole();
            chars[i] = QChar(bytes[i]);
        }
        return;
    }
    for (std::size_t i = same; i < size; ++i) {
        if (bytes[i] >= 0x80) return whole();
    }
    out = QString::fromLatin1(utf8.data(), static_cast<qsizetype>(size));
}

}  // namespace core::records
