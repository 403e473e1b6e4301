/*
 * Shows the VAT code table as a read-only grid of labels. The constructor lays out the headings
 * and one line of labels for each table row, then formLoad reads the table once and fills the
 * lines that have a code. Nothing is read again later, so a change to the table appears only in a
 * newly made window.
 */
#include "vat_codes/windows/vat_code_view_window.h"

#include <QLabel>
#include <QMdiSubWindow>

#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "vat_codes/vat_code_table.h"

namespace vat_codes {

namespace {

constexpr int kFirstRowTop = 420;
constexpr int kRowHeight = 285;

}  // namespace

QString RateText(double rate) {
    // Fifteen significant digits hide the binary tail of a double, and the 'g' format drops
    // trailing zeros: 12.50 gives "12.5", shown as "12,5".
    QString text = QString::number(rate, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

vistiva::vistiva(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Tabella Iva"));
    setFixedSize(core::Px(7800), core::Px(kFirstRowTop + core::kVatCodeRows * kRowHeight + 300));
    // The labels take no keyboard focus, so the widget itself must be able to hold it.
    setFocusPolicy(Qt::StrongFocus);

    Label61 = core::MakeLabel(this, QStringLiteral("Label61"), QStringLiteral("Codice"), 240, 120,
                              800, 285);
    Label62 = core::MakeLabel(this, QStringLiteral("Label62"), QStringLiteral("Aliquota"), 1100,
                              120, 1000, 285);
    Label63 = core::MakeLabel(this, QStringLiteral("Label63"), QStringLiteral("Indetraibile"), 2100,
                              120, 1450, 285);
    Label64 = core::MakeLabel(this, QStringLiteral("Label64"), QStringLiteral("Descrizione"), 3600,
                              120, 4000, 285);
    for (QLabel* heading : {Label61, Label62, Label63, Label64}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        // The last of the 25 rows stands at 420 + 24 * 285 = 7260.
        const int top = kFirstRowTop + i * kRowHeight;
        // The cells show the table's texts as they are stored: plain text, never markup.
        Label1[i] = core::MakeLabel(this, core::ElementName("Label1", i), QString(), 240, top, 800,
                                    kRowHeight);
        Label2[i] = core::MakeLabel(this, core::ElementName("Label2", i), QString(), 1100, top,
                                    1000, kRowHeight);
        Label3[i] = core::MakeLabel(this, core::ElementName("Label3", i), QStringLiteral("X"), 2700,
                                    top, 300, kRowHeight);
        // The text is set once here and only its visibility changes, so a row without a code shows
        // no mark.
        Label3[i]->setVisible(false);
        Label4[i] = core::MakeLabel(this, core::ElementName("Label4", i), QString(), 3600, top,
                                    4000, kRowHeight);
    }
    // Runs after the loop, since it writes into the labels made there.
    formLoad();
    core::CloseOnEscape(this);
}

void vistiva::formLoad() {
    core::TakeBackground(*this);
    move(core::Px(400), 0);
    const VatCodeRows rows = ReadVatCodeTable(114);
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        const core::VatCodeRecord& row = rows[i];
        // Skipped rows keep their empty labels and their place, so the view has the same gaps as
        // the table.
        if (row.code.isEmpty()) continue;
        Label1[i]->setText(row.code);
        Label2[i]->setText(RateText(row.rate));
        Label3[i]->setVisible(row.nonDeductiblePercent == 100);
        Label4[i]->setText(row.description);
    }
}

// The frame is put around the widget only after construction, so the move made in formLoad cannot
// reach it. The cast gives null when the window stands alone, and that earlier move then holds.
// Each showing puts the frame back in its place.
void vistiva::showEvent(QShowEvent* event) {
    // Inside the main window the frame holds the place, not the window itself.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(core::Px(400), 0);
    QWidget::showEvent(event);
}

}  // namespace vat_codes
