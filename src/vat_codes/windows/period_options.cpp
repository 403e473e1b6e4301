/*
 * Builds three framed groups of radio buttons and translates between them and a VatPeriod. Each
 * group is exclusive on its own, so a month and a quarter stay chosen whichever kind is set.
 * Clicks in any group reach the single handler kept in clicked_.
 */
#include "vat_codes/windows/period_options.h"

#include <QButtonGroup>
#include <QGroupBox>

#include "core/dates.h"
#include "core/windows/window_controls.h"

namespace vat_codes {

namespace {

QButtonGroup* MakeGroup(QWidget* owner) {
    // The owner is the group's parent, so Qt deletes the group together with the window.
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    return group;
}

}  // namespace

// The options stand clear of the frame's top edge, where a frame with a caption draws it.
PeriodOptions::PeriodOptions(QWidget* window, int left, int top) {
    auto* kind = Frame1 =
        core::Place(new QGroupBox(window), QStringLiteral("Frame1"), left, top, 1800, 1000);
    auto* kindGroup = MakeGroup(window);
    Option1 = core::MakeOption(kind, QStringLiteral("Option1"), QStringLiteral("Mensile"), 120, 300,
                               1500, 285);
    Option2 = core::MakeOption(kind, QStringLiteral("Option2"), QStringLiteral("Trimestrale"), 120,
                               640, 1500, 285);
    kindGroup->addButton(Option1);
    kindGroup->addButton(Option2);

    auto* months = Frame2 = core::Place(new QGroupBox(window), QStringLiteral("Frame2"), left + 1920,
                                  top, 4200, 2400);
    auto* monthGroup = MakeGroup(window);
    for (int m = 1; m <= 12; ++m) {
        // Two columns of six: month 8 falls in column 1, row 1, at left 2120 and top 630.
        const int column = (m - 1) / 6;
        const int row = (m - 1) % 6;
        mese[m] = core::Place(new QRadioButton(core::gMonthNames[m], months),
                              QStringLiteral("mese%1").arg(m), 120 + column * 2000, 300 + row * 330,
                              1850, 285);
        monthGroup->addButton(mese[m]);
    }

    auto* quarters = Frame3 = core::Place(new QGroupBox(window), QStringLiteral("Frame3"), left,
                                    top + 1100, 1800, 1300);
    auto* quarterGroup = MakeGroup(window);
    for (int q = 1; q <= 4; ++q) {
        trim[q] = core::Place(new QRadioButton(QStringLiteral("%1°").arg(q), quarters),
                              QStringLiteral("trim%1").arg(q), 120 + ((q - 1) % 2) * 800,
                              330 + ((q - 1) / 2) * 430, 700, 285);
        quarterGroup->addButton(trim[q]);
    }

    // buttonClicked follows user clicks, not setChecked, so setPeriod does not call the handler.
    // The lambda holds `this`, so the object must stay at its address while the window can send
    // clicks.
    for (QButtonGroup* group : {kindGroup, monthGroup, quarterGroup}) {
        QObject::connect(group, &QButtonGroup::buttonClicked, window, [this] {
            if (clicked_) clicked_();
        });
    }
    // Runs once every button exists, and leaves one option checked in each group.
    setPeriod(VatPeriod{});
}

VatPeriod PeriodOptions::period() const {
    VatPeriod period;
    period.quarterly = Option2->isChecked();
    for (int m = 1; m <= 12; ++m) {
        if (mese[m]->isChecked()) period.month = m;
    }
    for (int q = 1; q <= 4; ++q) {
        if (trim[q]->isChecked()) period.quarter = q;
    }
    return period;
}

// Month and quarter index the arrays directly; slot 0 holds a null pointer, so both must start
// from 1.
void PeriodOptions::setPeriod(const VatPeriod& period) {
    (period.quarterly ? Option2 : Option1)->setChecked(true);
    mese[period.month]->setChecked(true);
    trim[period.quarter]->setChecked(true);
}

void PeriodOptions::onClick(std::function<void()> handler) { clicked_ = std::move(handler); }

}  // namespace vat_codes
