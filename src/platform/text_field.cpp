#include "platform/text_field.h"

#include <QValidator>

namespace platform {
namespace {

// Takes every text, with its control characters turned into blanks: the line edit keeps the
// text the validator answers, before anyone hears of the change.
class BlankingValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = BlankControlCharacters(input);
        return Acceptable;
    }
};

}  // namespace

QString BlankControlCharacters(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return text;
}

TextField::TextField(QWidget* parent)
    : QLineEdit(parent), oneLine_(new BlankingValidator(this)) {
    setValidator(oneLine_);
}

}  // namespace platform
