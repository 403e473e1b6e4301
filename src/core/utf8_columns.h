// The stored texts a read hands over as UTF-8 (a row's views, store::LineRow) put into report
// lines as the column functions of report_columns.h put a QString: plain ASCII, as the
// archives' texts mostly are, is widened character by character on the stack, any other text
// is made a QString first; either way the line gets the same characters.
//
//   core::LineText line;
//   core::AppendUtf8TextColumn(line, row.description, 30);
//   core::AppendUtf8(line, row.documentDate);
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

#include "core/report_columns.h"
#include "core/utf8_text.h"

namespace core {

// Calls `use(QStringView)` with the text in UTF-16, valid during the call.
template <class Use>
void WithUtf16(std::string_view text, Use&& use) {
    constexpr std::size_t kRoom = 256;
    if (text.size() <= kRoom) {
        char16_t wide[kRoom];
        if (WidenAscii(text, wide)) {
            use(QStringView(wide, static_cast<qsizetype>(text.size())));
            return;
        }
    }
    const QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    use(QStringView(converted));
}

// The text whole, appended to the line (a LineText or a QString).
template <class Line>
void AppendUtf8(Line& line, std::string_view text) {
    WithUtf16(text, [&line](QStringView wide) { line.append(wide); });
}
// AppendTextColumn of the text.
template <class Line>
void AppendUtf8TextColumn(Line& line, std::string_view text, int width) {
    WithUtf16(text, [&line, width](QStringView wide) { AppendTextColumn(line, wide, width); });
}

}  // namespace core
