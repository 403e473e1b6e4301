// A spin button: two arrow buttons, down (left) and up (right), without a text field.
// It reports each click (spinDown, spinUp); used with a range it also holds a value that the
// arrows move by one within the range, reporting each change (valueChanged).
#pragma once

#include <QWidget>

class QToolButton;

namespace core {

class SpinButton : public QWidget {
    Q_OBJECT

public:
    explicit SpinButton(QWidget* parent = nullptr);

    int value() const { return value_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum) { setRange(minimum_, maximum); }
    // Sets the value (kept within the range); valueChanged when it changed.
    void setValue(int value);

    QToolButton* downButton() const { return down_; }
    QToolButton* upButton() const { return up_; }

signals:
    void spinDown();
    void spinUp();
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* down_;
    QToolButton* up_;
    int value_ = 1;
    int minimum_ = 1;
    int maximum_ = 1;
};

}  // namespace core
