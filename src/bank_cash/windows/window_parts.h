// The account lists of the bank and cash windows' combo boxes (ids beside the descriptions),
// which the payments' account box shares.
#pragma once

#include <QString>
#include <vector>

#include "bank_cash/bank_accounts.h"

class QComboBox;
class QWidget;

namespace bank_cash {

// An account list: `editable` gives the auto-completing combo box of the movement windows,
// otherwise a drop-down list. The field font; each entry keeps its account's id.
QComboBox* MakeAccountCombo(QWidget* parent, const QString& name, bool editable, int left, int top,
                            int width);
void FillAccountCombo(QComboBox* combo, const std::vector<BankAccountEntry>& accounts);
// The id of the entry whose text is exactly the box's text; "" when the text selects none.
QString ChosenAccountId(const QComboBox* combo);

}  // namespace bank_cash
