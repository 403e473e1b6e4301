// The number entry field of amounts, rates and quantities: Italian separators ("1.234,56"),
// a fixed number of decimals, an optional sign and a largest value. The decimal key of the
// numeric keypad types the decimal comma.
//
//   NumberEdit* amount = new NumberEdit(this);
//   amount->setDecimals(2);
//   amount->setMaximum(999999.99);
//   double euro = amount->value();           // 0 when empty
//
// What the field takes: digits, "," and "." as ReadAmount (amounts.h) reads them, so that
// "12.5" is 12,5 and "1.234" is 1234. A key or a paste that would give a text the field
// cannot read, more decimals than it has or a value beyond its largest is refused with the
// refusal sound (refusal_sound.h): nothing typed is ever dropped or changed silently.
//
// What the field shows: an amount field (the default) shows the amount format "###,##0.00"
// once it is left or given a value, as the computed amounts beside it ("400,00", "5.000,00"
// for "5000", "12,50" for "12.5"); a rate field (setShowsAllDecimals(false)) shows "20",
// "20,5", its decimal point typed as "." turned into "," when it is left. A whole-number field
// keeps its digits as typed.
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
    // True (the default) for an amount field, false for a rate field; see above.
    void setShowsAllDecimals(bool shows);
    bool showsAllDecimals() const { return showsAllDecimals_; }

    // The numeric value of the text; 0 when empty.
    double value() const;
    // Shows the value: in the amount format in an amount field ("22,00", "1.234,50"), without
    // the trailing zeros in a rate field ("22", "6,4"), as digits in a whole-number field.
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateValidator();
    // The text as the field shows it once left.
    QString shownText() const;
    // Puts that text in the field.
    void showAsLeft();
    int decimals_ = 2;
    double maximum_ = 0;
    bool negativeAllowed_ = true;
    bool showsAllDecimals_ = true;
    // Set while the field, left for another window or a pop-up menu, waits for the focus to
    // come back to it or go on to another control of its window.
    QMetaObject::Connection leftAway_;
};

}  // namespace platform
