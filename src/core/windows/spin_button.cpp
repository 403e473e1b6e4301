/*
 * Turns clicks on two arrow buttons into steps of a bounded value. Both arrows and setRange go
 * through setValue, the one place that clamps, stores and reports the value.
 */
#include "core/windows/spin_button.h"

#include <QToolButton>
#include <algorithm>

namespace core {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::LeftArrow);
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::RightArrow);
    connect(down_, &QToolButton::clicked, this, [this] {
        // The value moves first, so a spinDown handler already reads the new one. At the minimum
        // only spinDown is emitted.
        setValue(value_ - 1);
        emit spinDown();
    });
    connect(up_, &QToolButton::clicked, this, [this] {
        setValue(value_ + 1);
        emit spinUp();
    });
}

void SpinButton::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // std::clamp needs minimum <= maximum, so setRange(5, 2) becomes 5 to 5.
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void SpinButton::setValue(int value) {
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value_);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    // Takes the odd pixel: a width of 35 splits into 17 and 18.
    up_->setGeometry(half, 0, width() - half, height());
}

}  // namespace core
