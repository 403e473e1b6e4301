// The rules of the date fields of the fixed-asset windows: entering a field that holds no date
// shows the open year's preset ("__/__/2024", the caret on the day), a date already there
// stays; leaving the field with no date puts today's date, then the date is checked (1900 to
// 2099) and a wrong one keeps the focus.
//
//   text4 = core::MakeDateField(this, "text4", 2400, 660, YearDateRules());
#pragma once

#include "core/windows/date_field.h"

namespace fixed_assets {

inline core::DateRules YearDateRules() {
    return {.yearPreset = core::YearPreset::WhenNoDate,
            .noDateBecomes = core::Today,
            .check = core::DateCheck::Range1900To2099};
}

}  // namespace fixed_assets
