// The number entry field of amounts, rates and quantities: Italian separators ("1.234,56"),
// a fixed number of decimals, an optional sign and a largest value. The decimal key of the
// numeric keypad types the decimal comma.
//
//   NumberEdit* amount = new NumberEdit(this);
//   amount->setDecimals(2);
//   double euro = amount->value();           // 0 when empty
#pragma once

#include <QLineEdit>

namespace platform {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    // The largest value accepted (typing beyond it is refused); 0 for no limit.
    void setMaximum(double maximum);
    double maximum() const { return maximum_; }
    void setNegativeAllowed(bool allowed);

    // The numeric value of the text; 0 when empty.
    double value() const;
    // Shows the value with its decimals, without thousands points ("22", "1234,50").
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateValidator();
    int decimals_ = 2;
    double maximum_ = 0;
    bool negativeAllowed_ = true;
};

}  // namespace platform
