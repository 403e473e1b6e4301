#include "platform/number_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <cassert>
#include <cmath>

#include "platform/amounts.h"

namespace platform {

namespace {

// The rule of a number field: a text the field can read, of `decimals` decimals at most and
// within the money type, signed only when `negative`. (The field's largest value is judged
// when the field is left: a key refused here would let the next ones make another figure.)
TextRule NumberRule(int decimals, bool negative) {
    const QRegularExpression pattern(QStringLiteral("^%1[0-9.%2]*$")
                                         .arg(negative ? QStringLiteral("-?") : QString(),
                                              decimals > 0 ? QStringLiteral(",") : QString()));
    return [pattern, decimals](const QString& text) -> std::optional<QString> {
        if (!pattern.match(text).hasMatch()) return std::nullopt;
        const AmountReading reading = ReadAmount(text);
        if (!reading.complete || reading.decimals > decimals) return std::nullopt;
        // (the money type's largest is the negative of its smallest figure)
        if (reading.amount.IsOutOfRange()) return std::nullopt;
        return text;
    };
}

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

// The value as a field of `decimals` decimals shows a figure it is given (see setValue).
QString ValueText(double value, int decimals, bool showsAllDecimals) {
    return showsAllDecimals ? WithAllDecimals(value, decimals, decimals > 0)
                            : WithoutTrailingZeros(value, decimals);
}

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : TextField(parent) {
    setAlignment(Qt::AlignRight);
    updateRule();
}

void NumberEdit::setDecimals(int decimals) {
    decimals_ = decimals;
    updateRule();
}

void NumberEdit::setMaximum(Currency maximum) {
    maximum_ = maximum;
    updateRule();
}

void NumberEdit::setMaximum(double maximum) { setMaximum(Currency::FromDouble(maximum)); }

void NumberEdit::setNegativeAllowed(bool allowed) {
    negativeAllowed_ = allowed;
    updateRule();
}

void NumberEdit::setShowsAllDecimals(bool shows) { showsAllDecimals_ = shows; }

void NumberEdit::updateRule() { SetRule(NumberRule(decimals_, negativeAllowed_)); }

bool NumberEdit::BeyondMaximum() const {
    if (maximum_.IsZero()) return false;
    const Currency typed = ReadAmount(text()).amount;
    return (typed < Currency() ? -typed : typed) > maximum_;
}

QString NumberEdit::MaximumText() const {
    if (showsAllDecimals_ && decimals_ == 2) return FormatAmount(maximum_);
    return ValueText(maximum_.ToDouble(), decimals_, showsAllDecimals_);
}

Currency NumberEdit::amount() const { return ReadAmount(text()).amount; }

void NumberEdit::setAmount(Currency amount) {
    assert(decimals_ == 2 && showsAllDecimals_);
    QLineEdit::setText(FormatAmount(amount));
}

double NumberEdit::value() const { return ParseAmount(text()); }

void NumberEdit::setValue(double value) {
    QLineEdit::setText(ValueText(value, decimals_, showsAllDecimals_));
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
    TextField::focusOutEvent(event);
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma ||
                                event->key() == Qt::Key_Delete);
    if (keypadDecimal && event->text() != QString()) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","));
        TextField::keyPressEvent(&comma);
        return;
    }
    TextField::keyPressEvent(event);
}

}  // namespace platform
