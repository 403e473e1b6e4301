// The date fields of the withholding windows: a masked "__/__/____" field in the field font
// with the edit pop-up menu, and the form a field left untouched is read in.
#pragma once

#include <QString>

class QWidget;

namespace platform {
class MaskedEdit;
}

namespace withholding {

platform::MaskedEdit* MakeDateField(QWidget* parent, const char* name, int left, int top);

// True when the field shows nothing typed: "", "__/__/____", or also gYearDateMask when
// `yearMaskToo`.
bool ShowsNoDate(const QString& text, bool yearMaskToo);

}  // namespace withholding
