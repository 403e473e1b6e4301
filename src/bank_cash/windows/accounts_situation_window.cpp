/*
 * Lists the balances of the accounts, filled once while the window is built and not refreshed
 * afterwards. The list is sized from the length of its lines, and the window then grows to hold
 * it.
 */
#include "bank_cash/windows/accounts_situation_window.h"

#include <QLabel>
#include <QListWidget>

#include "bank_cash/movement_lists.h"
#include "core/windows/domain_fields.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/currency.h"

namespace bank_cash {

SITCC::SITCC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SITCC"));
    setWindowTitle(QStringLiteral("Situazione conti correnti e cassa contante"));
    // "Saldo" ends where the balances end.
    const QString saldo = QStringLiteral("Saldo");
    // A line is 31 characters plus the amount. With an amount of 20, lineWidth is 51, and 46
    // blanks go before the 5 letters of "Saldo".
    const qsizetype lineWidth = 31 + SituationAmountWidth();
    Label1 = core::MakeLabel(this, "Label1", QString(lineWidth - saldo.size(), ' ') + saldo, 240,
                             200, 6000);
    Label1->setFont(core::FieldFont());
    List1 = core::Place(new QListWidget(this), "List1", 240, 500, 6120, 4000);
    List1->setFont(core::FieldFont());
    // The list shows its widest line whole, beside its scroll bar.
    core::ShowWholeLines(*List1, static_cast<int>(lineWidth));
    Label1->resize(List1->width(), Label1->height());
    setFixedSize(core::Px(6600), core::Px(4800));
    core::GrowToHoldControls(*this);
    core::CloseOnEscape(this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // Has to exist before SituationLines computes the amounts, since it is asked afterwards
    // whether one went out of range.
    const platform::AmountRangeWatch amounts;
    const QStringList lines = SituationLines();
    if (amounts.Exceeded()) {
        core::RefuseAmountsOutOfRange(windowTitle());  // no figure is shown
        return;
    }
    List1->addItems(lines);
}

}  // namespace bank_cash
