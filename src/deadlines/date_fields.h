// The masked date fields of the deadline windows: what counts as no date, and the year preset
// a field takes when it is entered.
#pragma once

#include <QString>

namespace platform {
class MaskedEdit;
}  // namespace platform

namespace deadlines {

// True for a field that holds no date: empty, the empty mask kNoDate or the bare year
// preset "__/__/" and the open year.
bool NoDate(const QString& text);

// Entering a date field: the date mask, the year preset in place of what it held, the caret
// on the day.
void PresetYear(platform::MaskedEdit* field);

}  // namespace deadlines
