// The year field of the yearly depreciation and the summary: preset to the open year; empty
// means nothing to do, a year outside 1940-2100 beeps and keeps the focus.
#pragma once

#include <optional>

namespace platform {
class NumberEdit;
}  // namespace platform

class QWidget;

namespace fixed_assets {

inline constexpr int kFirstYear = 1940;
inline constexpr int kLastYear = 2100;

// The field "text1", placed in twips, holding the open year.
platform::NumberEdit* MakeYearField(QWidget* parent, int left, int top, int width);

// The year typed; none when the field is empty or (with a beep, the focus back) out of range.
std::optional<int> CheckedYear(platform::NumberEdit* field);

}  // namespace fixed_assets
