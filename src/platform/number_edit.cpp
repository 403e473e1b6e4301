#include "platform/number_edit.h"

#include "platform/amounts.h"

#include <QKeyEvent>
#include <cmath>
#include <QRegularExpression>
#include <QValidator>

namespace platform {

namespace {

class NumberValidator : public QValidator {
public:
    NumberValidator(int decimals, double maximum, bool negative, QObject* parent)
        : QValidator(parent), maximum_(maximum) {
        const QString sign = negative ? QStringLiteral("-?") : QString();
        const QString fraction =
            decimals > 0 ? QStringLiteral("(,[0-9]{0,%1})?").arg(decimals) : QString();
        pattern_.setPattern(QStringLiteral("^") + sign + QStringLiteral("[0-9.]*") + fraction +
                            QStringLiteral("$"));
    }
    State validate(QString& input, int&) const override {
        if (!pattern_.match(input).hasMatch()) return Invalid;
        if (maximum_ > 0 && std::abs(ParseAmount(input)) > maximum_) return Invalid;
        return Acceptable;
    }

private:
    QRegularExpression pattern_;
    double maximum_;
};

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    updateValidator();
}

void NumberEdit::setDecimals(int decimals) {
    decimals_ = decimals;
    updateValidator();
}

void NumberEdit::setMaximum(double maximum) {
    maximum_ = maximum;
    updateValidator();
}

void NumberEdit::setNegativeAllowed(bool allowed) {
    negativeAllowed_ = allowed;
    updateValidator();
}

void NumberEdit::updateValidator() {
    delete validator();
    setValidator(new NumberValidator(decimals_, maximum_, negativeAllowed_, this));
}

double NumberEdit::value() const { return ParseAmount(text()); }

void NumberEdit::setValue(double value) {
    QString shown = QString::number(value, 'f', decimals_);
    if (decimals_ > 0) {
        while (shown.endsWith(QLatin1Char('0'))) shown.chop(1);
        if (shown.endsWith(QLatin1Char('.'))) shown.chop(1);
    }
    shown.replace(QLatin1Char('.'), QLatin1Char(','));
    QLineEdit::setText(shown);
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
