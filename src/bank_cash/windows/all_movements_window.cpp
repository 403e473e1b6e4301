/*
 * Lists the movements of all accounts between two dates. Leaving the second date starts
 * FillCashMovementsGrid, which checks both dates, turns them into keys and passes the selected
 * rows to the grid.
 */
#include "bank_cash/windows/all_movements_window.h"

#include <QLabel>

#include "bank_cash/windows/movements_grid.h"
#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"

namespace bank_cash {

VISMOVCA::VISMOVCA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VISMOVCA"));
    setWindowTitle(QStringLiteral("Movimenti cassa"));
    setFixedSize(core::Px(15200), core::Px(6600));
    Label1 = core::MakeLabel(this, "Label1", "Dalla data:", 240, 260, 1200);
    text1 = core::MakeDateField(
        this, "text1", 1500, 220,
        {.yearPreset = core::YearPreset::OnEveryEntry, .noDateBecomes = core::Today});
    Label2 = core::MakeLabel(this, "Label2", "Alla data:", 3400, 260, 1200);
    // Left empty, the to-date takes the from-date, which gives a single day. The lambda reads
    // text1 at that moment, not while the window is being built.
    text2 = core::MakeDateField(this, "text2", 4600, 220,
                                {.yearPreset = core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = [this] { return text1->text(); },
                                 .left = [this] { FillCashMovementsGrid(); }});
    Grid1 = core::Place(new MovementsGrid(this, true), "Grid1", 240, 760, 14720, 5600);
    core::CloseOnEscape(this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setFocus();
}

void VISMOVCA::FillCashMovementsGrid() {
    QString from = text1->text();
    if (!core::ValidateMaskedDate(from)) return;
    QString to = text2->text();
    if (!core::ValidateMaskedDate(to)) return;
    core::WaitCursor hourglass;
    // The empty id selects all accounts, and true asks for the references, shown in the sixth
    // column that this grid was created with.
    Grid1->ShowRows(SelectMovements({{}, core::DateToKey(from), core::DateToKey(to), true}));
    Grid1->setFocus();
}

}  // namespace bank_cash
