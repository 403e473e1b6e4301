#include "platform/text_field.h"

#include <QValidator>

#include "platform/line_characters.h"
#include "platform/refusal_sound.h"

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

TextField::TextField(QWidget* parent)
    : QLineEdit(parent), oneLine_(new BlankingValidator(this)) {
    setValidator(oneLine_);
    // The line edit cuts a text at the field's length, or drops a refused one, and says so
    // here; a mask's refusals are the mask's own.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (inputMask().isEmpty()) PlayRefusalSound();
    });
}

}  // namespace platform
