/*
 * Computes the VAT position of the chosen period and shows four figures and their result. Choosing
 * a period clears the figures, and command1 calculates them afresh through ShowVatStatus. That
 * method fills the labels only after the calculation has succeeded with its amounts in range, so
 * the window never shows part of a result. Codes left out of the calculation are told last, once
 * the figures stand.
 */
#include "vat_codes/windows/vat_situation_window.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/runtime.h"
#include "core/windows/domain_fields.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/amounts.h"
#include "vat_codes/vat_situation.h"
#include "vat_codes/windows/left_out_message.h"

namespace vat_codes {

namespace {

constexpr int kFiguresTop = 2700;
constexpr int kLineHeight = 360;

}  // namespace

VIVA::VIVA(QWidget* parent) : QWidget(parent), options(this, 240, 120) {
    setWindowTitle(QStringLiteral("Situazione Iva"));
    setFixedSize(core::Px(6600), core::Px(5400));

    QLabel** captions[] = {&label1, &Label2, &Label3, &Label4, &Label5};
    const char* captionNames[] = {"label1", "Label2", "Label3", "Label4", "Label5"};
    const char* captionTexts[] = {"Saldo prec.:", "Iva acquisti:", "Iva vendite:",
                                  "Iva corrispettivi:", "Iva a credito:"};
    QLabel** values[] = {&Label6, &Label7, &Label8, &Label9, &Label10};
    for (int i = 0; i < 5; ++i) {
        // The result line is set 120 lower than the even spacing: the first four stand at 2700,
        // 3060, 3420 and 3780, the fifth at 4260 instead of 4140.
        const int top = kFiguresTop + i * kLineHeight + (i == 4 ? 120 : 0);
        *captions[i] = core::MakeLabel(this, QString::fromLatin1(captionNames[i]),
                                       QString::fromUtf8(captionTexts[i]), 1200, top, 1800);
        *values[i] =
            core::MakeLabel(this, QStringLiteral("Label%1").arg(6 + i), QString(), 3100, top, 2000);
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*values[i])->setFrameShape(QFrame::Panel);
        (*values[i])->setFrameShadow(QFrame::Sunken);
    }
    // Bold must be set before the widths are measured below, as bold text needs more room.
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label10->setFont(bold);
    // The figures stand in one column, as wide as the widest figure needs in bold.
    int width = 0;
    for (QLabel* value : {Label6, Label7, Label8, Label9, Label10}) {
        core::ShowWhole(*value, core::WidestMoneyText());
        width = std::max(width, value->width());
    }
    // A second pass, because the common width is known only when every label has been measured.
    for (QLabel* value : {Label6, Label7, Label8, Label9, Label10})
        value->resize(width, value->height());

    const core::OkCancel buttons = core::MakeOkCancel(this, 1500, 3600, 4650);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, [this] { ShowVatStatus(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    // Keeps figures of one period from standing beside the choice of another.
    options.onClick([this] { ClearVatStatusFigures(); });
    formLoad();
}

void VIVA::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // Opens on the period that holds today's date.
    options.setPeriod(PeriodOfDate(core::runtime::Now().date()));
}

void VIVA::ClearVatStatusFigures() {
    for (QLabel* label : {Label6, Label7, Label8, Label9, Label10}) label->clear();
}

void VIVA::ShowVatStatus() {
    // Cleared first, so that each early return below leaves blanks and not the figures of the
    // calculation before.
    ClearVatStatusFigures();
    // Has to exist before the calculation starts, so that an amount out of range during the sums
    // or the rounding is noticed.
    const platform::AmountRangeWatch amounts;
    std::optional<VatSituation> situation;
    platform::Currency result;
    {
        // The inner block ends the wait cursor before any message is shown.
        core::WaitCursor hourglass;
        situation = ComputeVatSituation(options.period());
        if (situation) result = situation->Result().RoundToShownCent();
    }
    if (amounts.Exceeded()) {
        core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    // Without a situation there is nothing to show, and the figures stay blank.
    if (!situation) return;
    Label6->setText(platform::FormatAmount(situation->previousBalance));
    Label7->setText(platform::FormatAmount(situation->purchaseVat));
    Label8->setText(platform::FormatAmount(situation->salesVat));
    Label9->setText(platform::FormatAmount(situation->receiptsVat));
    // A debt is a result below 0 at the cent.
    const bool debt = result < platform::Currency();
    // The sign moves into the caption: -150.25 reads "Iva a debito:" with 150.25. The test follows
    // the rounding, so a result that rounds to 0 counts as a credit.
    Label10->setText(platform::FormatAmount(debt ? -result : result));
    Label5->setText(debt ? QStringLiteral("Iva a debito:") : QStringLiteral("Iva a credito:"));
    TellLeftOutCodes(situation->leftOut);
}

void VIVA::Command2Click() { close(); }

}  // namespace vat_codes
