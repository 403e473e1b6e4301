// The period fields of the account reports: masked date fields (kNoDate) in the field
// font with the edit pop-up menu, and the check of a period typed into two of them.
#pragma once

#include <QString>

namespace platform {
class MaskedEdit;
}
class QWidget;

namespace accountreports {

// A masked date field named `name` at left/top (twips), holding `text`.
platform::MaskedEdit* MakeDateField(QWidget* parent, const QString& name, int left, int top,
                                    const QString& text);

// Checks a period: each date valid (else its message and the focus on that field), the last
// not before the first (else a beep, "La data finale è minore della data iniziale" and the
// focus on the last). Answers true with the two date keys.
bool CheckPeriod(platform::MaskedEdit* first, platform::MaskedEdit* last, QString* fromKey,
                 QString* toKey);

}  // namespace accountreports
