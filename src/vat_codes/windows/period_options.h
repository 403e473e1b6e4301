// The three independent option groups of the VAT period windows: "Mensile"/"Trimestrale"
// (Option1, Option2), the months mese1 to mese12 and the quarters trim1 to trim4.
#pragma once

#include <QObject>
#include <QRadioButton>
#include <array>
#include <functional>

#include "vat_codes/vat_period.h"

class QButtonGroup;
class QGroupBox;
class QWidget;

namespace vat_codes {

class PeriodOptions {
public:
    // Builds the options inside `window`, the block's top-left corner at left/top (twips).
    PeriodOptions(QWidget* window, int left, int top);

    // The block's height in twips.
    static constexpr int kHeight = 2400;

    VatPeriod period() const;
    void setPeriod(const VatPeriod& period);
    // Called after a click on any of the 18 options.
    void onClick(std::function<void()> handler);

    QGroupBox* Frame1;  // the kind, Option1 and Option2
    QGroupBox* Frame2;  // the months
    QGroupBox* Frame3;  // the quarters
    QRadioButton* Option1;
    QRadioButton* Option2;
    std::array<QRadioButton*, 13> mese{};  // 1 to 12
    std::array<QRadioButton*, 5> trim{};   // 1 to 4

private:
    std::function<void()> clicked_;
};

}  // namespace vat_codes
