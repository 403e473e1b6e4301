/*
 * Shows the movements of the one account picked in the combo. The combo is filled once, when the
 * window is built, with the cash account included; the grid is reloaded on each activation of an
 * entry.
 */
#include "bank_cash/windows/account_movements_window.h"

#include <QComboBox>
#include <QLabel>

#include "bank_cash/windows/movements_grid.h"
#include "bank_cash/windows/window_parts.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"

namespace bank_cash {

VISMOVCC::VISMOVCC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VISMOVCC"));
    setWindowTitle(QStringLiteral("Movimenti conto corrente/cassa contante"));
    setFixedSize(core::Px(11200), core::Px(6600));
    Label1 = core::MakeLabel(this, "Label1", "Conto corrente/cassa contante", 240, 200, 4000);
    combo1 = MakeAccountCombo(this, "combo1", true, 240, 460, 4800);
    Grid1 = core::Place(new MovementsGrid(this, false), "Grid1", 240, 960, 10720, 5400);
    connect(combo1, &QComboBox::activated, this, &VISMOVCC::combo1Click);
    core::CloseOnEscape(this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    FillAccountCombo(combo1, ListBankAccounts(WithCash::Yes));
    combo1->setFocus();
}

void VISMOVCC::combo1Click() {
    if (combo1->currentText().isEmpty()) return;
    core::WaitCursor hourglass;
    const QString id = AccountIdOf(combo1->currentText());
    // An empty id must not reach SelectMovements, because VISMOVCA passes one to get all accounts;
    // the grid is emptied instead, so no rows of the previous account remain.
    Grid1->ShowRows(id.isEmpty() ? std::vector<MovementRow>{}
                                 : SelectMovements({id, {}, {}, false}));
    Grid1->setFocus();
}

}  // namespace bank_cash
