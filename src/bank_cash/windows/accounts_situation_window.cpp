#include "bank_cash/windows/accounts_situation_window.h"

#include <QLabel>
#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>
#include <algorithm>

#include "bank_cash/movement_lists.h"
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
    const qsizetype lineWidth = 31 + SituationAmountWidth();
    Label1 = core::MakeLabel(this, "Label1", QString(lineWidth - saldo.size(), ' ') + saldo, 240,
                             200, 6000);
    Label1->setFont(core::FieldFont());
    List1 = core::Place(new QListWidget(this), "List1", 240, 500, 6120, 4000);
    List1->setFont(core::FieldFont());
    // The list shows its widest line whole, beside its scroll bar.
    const int listWidth = std::max(
        List1->width(), QFontMetrics(List1->font()).horizontalAdvance(QString(lineWidth, '0')) +
                            2 * List1->frameWidth() + 8 +
                            List1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    List1->resize(listWidth, List1->height());
    Label1->resize(listWidth, Label1->height());
    setFixedSize(std::max(core::Px(6600), List1->x() + listWidth + core::Px(240)), core::Px(4800));
    core::CloseOnEscape(this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    const platform::AmountRangeWatch amounts;
    const QStringList lines = SituationLines();
    if (amounts.Exceeded()) {
        core::RefuseAmountsOutOfRange(windowTitle());  // no figure is shown
        return;
    }
    List1->addItems(lines);
}

}  // namespace bank_cash
