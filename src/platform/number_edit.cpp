#include "platform/number_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>
#include <cassert>
#include <cmath>

#include "platform/amounts.h"
#include "platform/refusal_sound.h"

namespace platform {

namespace {

class NumberValidator : public QValidator {
public:
    NumberValidator(int decimals, Currency maximum, bool negative, QObject* parent)
        : QValidator(parent), decimals_(decimals), maximum_(maximum) {
        pattern_.setPattern(QStringLiteral("^%1[0-9.%2]*$")
                                .arg(negative ? QStringLiteral("-?") : QString(),
                                     decimals > 0 ? QStringLiteral(",") : QString()));
    }
    State validate(QString& input, int&) const override {
        if (!pattern_.match(input).hasMatch()) return Invalid;
        const AmountReading reading = ReadAmount(input);
        if (!reading.complete || reading.decimals > decimals_) return Invalid;
        // (the money type's largest is the negative of its smallest figure)
        if (reading.amount.IsOutOfRange()) return Invalid;
        const Currency magnitude = reading.amount < Currency() ? -reading.amount : reading.amount;
        if (!maximum_.IsZero() && magnitude > maximum_) return Invalid;
        return Acceptable;
    }

private:
    QRegularExpression pattern_;
    int decimals_;
    Currency maximum_;
};

// The value with `decimals` decimals and the decimal comma, thousands points when grouped
// ("###,##0.00" for two decimals).
QString WithAllDecimals(double value, int decimals, bool grouped) {
    if (decimals == 2) return grouped ? FormatAmount(value) : FormatPlainAmount(value);
    QString digits = QString::number(std::abs(value), 'f', decimals);
    const int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : QLatin1Char(',') + digits.mid(point + 1);
    if (grouped)
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
    const bool zero = QString(digits).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty();
    return (value < 0 && !zero ? QStringLiteral("-") : QString()) + whole + fraction;
}

// The value without trailing zeros in its decimals ("22", "6,4").
QString WithoutTrailingZeros(double value, int decimals) {
    QString shown = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (shown.endsWith(QLatin1Char('0'))) shown.chop(1);
        if (shown.endsWith(QLatin1Char('.'))) shown.chop(1);
    }
    if (shown == QLatin1String("-0")) shown = QStringLiteral("0");
    return shown.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    updateValidator();
    connect(this, &QLineEdit::inputRejected, this, &PlayRefusalSound);
}

void NumberEdit::setDecimals(int decimals) {
    decimals_ = decimals;
    updateValidator();
}

void NumberEdit::setMaximum(Currency maximum) {
    maximum_ = maximum;
    updateValidator();
}

void NumberEdit::setMaximum(double maximum) { setMaximum(Currency::FromDouble(maximum)); }

void NumberEdit::setNegativeAllowed(bool allowed) {
    negativeAllowed_ = allowed;
    updateValidator();
}

void NumberEdit::setShowsAllDecimals(bool shows) { showsAllDecimals_ = shows; }

void NumberEdit::updateValidator() {
    delete validator();
    setValidator(new NumberValidator(decimals_, maximum_, negativeAllowed_, this));
}

Currency NumberEdit::amount() const { return ReadAmount(text()).amount; }

void NumberEdit::setAmount(Currency amount) {
    assert(decimals_ == 2 && showsAllDecimals_);
    QLineEdit::setText(FormatAmount(amount));
}

double NumberEdit::value() const { return ParseAmount(text()); }

void NumberEdit::setValue(double value) {
    if (!showsAllDecimals_)
        QLineEdit::setText(WithoutTrailingZeros(value, decimals_));
    else
        QLineEdit::setText(WithAllDecimals(value, decimals_, decimals_ > 0));
}

QString NumberEdit::shownText() const {
    const AmountReading reading = ReadAmount(text());
    if (!reading.hasDigits) return text().trimmed().isEmpty() ? text() : QString();
    if (showsAllDecimals_ && decimals_ == 2) return FormatAmount(reading.amount);
    if (showsAllDecimals_ && decimals_ > 0) return WithAllDecimals(reading.value, decimals_, true);
    if (reading.decimalPoint) return WithoutTrailingZeros(reading.value, decimals_);
    return text();
}

void NumberEdit::showAsLeft() {
    const QString shown = shownText();
    if (shown != text()) QLineEdit::setText(shown);
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    // A pop-up menu or another window taking the focus leaves the field as it is until the
    // focus goes on to another control of the field's window (set there while the window was
    // in the background, say, by a message's answer): then the field is left all the same.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        showAsLeft();
    else if (!leftAway_)
        leftAway_ =
            connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
                if (!now || (now != this && now->window() != window())) return;
                disconnect(leftAway_);
                if (now != this) showAsLeft();
            });
    QLineEdit::focusOutEvent(event);
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma ||
                                event->key() == Qt::Key_Delete);
    if (keypadDecimal && event->text() != QString()) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform
