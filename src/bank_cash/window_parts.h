// The pieces the bank and cash windows share: the date fields with the year preset, the
// account lists of the combo boxes (ids beside the descriptions) and Esc closing a window.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "bank_cash/bank_accounts.h"

class QEvent;
class QComboBox;
class QWidget;

namespace platform {
class MaskedEdit;
}  // namespace platform

namespace bank {

// How a date field behaves:
//   - presetOnFocus: gaining the focus puts gYearDateMask in it (the caret on the day);
//   - leaving it while it shows gYearDateMask or kNoDate puts emptyValue() in it
//     (gToday when not given);
//   - then focusLost runs, when given.
struct DateFieldRules {
    bool presetOnFocus = true;
    std::function<QString()> emptyValue = {};
    std::function<void()> focusLost = {};
};
// A masked date field kNoDate in the field font, with the edit pop-up menu.
platform::MaskedEdit* MakeDateField(QWidget* parent, const QString& name, int left, int top,
                                    int width, DateFieldRules rules);
// Whether a date field shows nothing typed: gYearDateMask or kNoDate.
bool ShowsNoDate(const QString& text);

// An account list: `editable` gives the auto-completing combo box of the movement windows,
// otherwise a drop-down list. The field font; each entry keeps its account's id.
QComboBox* MakeAccountCombo(QWidget* parent, const QString& name, bool editable, int left, int top,
                            int width);
void FillAccountCombo(QComboBox* combo, const std::vector<BankAccountEntry>& accounts);
// The id of the entry whose text is exactly the box's text; "" when the text selects none.
QString ChosenAccountId(const QComboBox* combo);


// Sends the focus back to the field once the current event is over.
void FocusBackTo(QWidget* field);

}  // namespace bank
