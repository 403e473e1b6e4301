// The date fields of the fixed-asset windows: entering an empty field shows the open year's
// mask ("__/__/2024", the caret on the day), a date already there stays; leaving the field
// with only the mask, or empty, puts today's date, then the date is checked and a wrong one
// keeps the focus.
#pragma once

namespace platform {
class MaskedEdit;
}  // namespace platform

namespace fixedassets {

void InstallYearDateField(platform::MaskedEdit* field);
// The two steps, for the windows' handlers and the tests.
void YearDateFieldEntered(platform::MaskedEdit* field);
void YearDateFieldLeft(platform::MaskedEdit* field);
// The leaving step without the focus: today's date when the field holds only the mask or
// nothing, then the check (its message shown); true when the date is valid.
bool TakeYearDate(platform::MaskedEdit* field);

}  // namespace fixedassets
