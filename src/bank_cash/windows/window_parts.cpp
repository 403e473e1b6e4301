/*
 * Makes, fills and reads the account boxes. FillAccountCombo stores each id as the item data
 * beside its description, and ChosenAccountId finds it again from the text shown.
 */
#include "bank_cash/windows/window_parts.h"

#include <QComboBox>

#include "core/windows/window_controls.h"
#include "platform/drop_down_list.h"

namespace bank_cash {

QComboBox* MakeAccountCombo(QWidget* parent, const QString& name, bool editable, int left, int top,
                            int width) {
    auto* combo = core::Place(new platform::DropDownList(parent), name, left, top, width, 315);
    combo->setFont(core::FieldFont());
    combo->setEditable(editable);
    // Text typed by the user never becomes an entry, which would have no account id.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    return combo;
}

void FillAccountCombo(QComboBox* combo, const std::vector<BankAccountEntry>& accounts) {
    combo->clear();
    for (const BankAccountEntry& account : accounts)
        combo->addItem(account.description, account.id);
    // Qt selects the first item added to an empty box; this undoes it, so no account is chosen by
    // default.
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
}

QString ChosenAccountId(const QComboBox* combo) {
    const QString text = combo->currentText();
    if (text.isEmpty()) return {};
    // The text decides, not the current index, which may not follow what was typed.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index < 0 ? QString() : combo->itemData(index).toString();
}

}  // namespace bank_cash
