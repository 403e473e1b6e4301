// The number entry field of amounts, rates and quantities: Italian separators ("1.234,56"),
// a fixed number of decimals, an optional sign and a largest value. The decimal key of the
// numeric keypad types the decimal comma.
//
//   NumberEdit* amount = new NumberEdit(this);
//   amount->setDecimals(2);
//   amount->setMaximum(Currency::FromCents(99999999));   // 999.999,99
//   amount->setAmount(Currency::FromCents(123450));      // "1.234,50"
//   Currency euro = amount->amount();                    // 0 when empty
//
// An amount goes into the field and out of it in the money type (platform/currency.h), never
// through a double: setAmount shows it from its own units and amount() reads the typed figure
// digit by digit, exact whatever its width. value() and setValue serve the numbers that are
// doubles by nature: rates, percentages, counts.
//
// What the field takes: digits, "," and "." as ReadAmount (amounts.h) reads them, so that
// "12.5" is 12,5 and "1.234" is 1234. A key, a paste or a deletion that would leave a text the
// field cannot read, more decimals than it has or a figure beyond the money type is refused with
// the refusal sound (refusal_sound.h), and so is a paste its length would cut: it is a single-
// line field with a rule (text_field.h), and nothing typed is ever dropped, cut or changed
// silently. A figure beyond the field's largest value is taken as typed ("1000,00" where the
// largest is 999,99 stays "1000,00": refusing its fourth digit would leave the next keys to make
// "100,00" of it) and refused when the field is left: the leave rule of every number field
// (core/windows/field_focus.h) says so and puts the focus back, the figure kept as typed.
//
// What the field shows: an amount field (the default) shows the amount format "###,##0.00"
// once it is left or given a value, as the computed amounts beside it ("400,00", "5.000,00"
// for "5000", "12,50" for "12.5"); a rate field (setShowsAllDecimals(false)) shows "20",
// "20,5", its decimal point typed as "." turned into "," when it is left. A whole-number field
// keeps its digits as typed.
#pragma once

#include <QLineEdit>

#include "platform/currency.h"
#include "platform/text_field.h"

namespace platform {

class NumberEdit : public TextField {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    // The largest value accepted, of either sign (typing beyond it is refused); 0 for no limit
    // but the money type's own. An amount's largest in the money type; a count's or a rate's
    // as a number.
    void setMaximum(Currency maximum);
    void setMaximum(double maximum);
    void setNegativeAllowed(bool allowed);
    // True (the default) for an amount field, false for a rate field; see above.
    void setShowsAllDecimals(bool shows);
    bool showsAllDecimals() const { return showsAllDecimals_; }
    // True when the figure typed is beyond the largest value, of either sign.
    bool BeyondMaximum() const;
    // The largest value as the field shows its figures ("999,99", "99", "999999999").
    QString MaximumText() const;

    // The amount the text holds, exact in the money type; 0 when empty.
    Currency amount() const;
    // Shows the amount in the amount format from its own units ("1.234,50",
    // "19.999.999.999.999,91"): the setter of every amount field (two decimals, all shown).
    void setAmount(Currency amount);

    // The numeric value of the text as a double; 0 when empty. For rates, percentages and
    // counts; an amount is read with amount().
    double value() const;
    // Shows a rate, a percentage or a count: with all its decimals where the field shows them
    // ("22,00"), without the trailing zeros in a rate field ("22", "6,4"), as digits in a
    // whole-number field. An amount is shown with setAmount.
    void setValue(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Gives the field the rule of its decimals, largest value and sign.
    void updateRule();
    // The text as the field shows it once left.
    QString shownText() const;
    // Puts that text in the field.
    void showAsLeft();
    int decimals_ = 2;
    Currency maximum_;
    bool negativeAllowed_ = true;
    bool showsAllDecimals_ = true;
    // Set while the field, left for another window or a pop-up menu, waits for the focus to
    // come back to it or go on to another control of its window.
    QMetaObject::Connection leftAway_;
};

}  // namespace platform
