#include "platform/text_field.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "platform/line_characters.h"
#include "platform/refusal_sound.h"

namespace platform {
namespace {

// Takes every text as it stands: the rule of a field that filters nothing.
std::optional<QString> AnyText(const QString& text) { return text; }

// Judges each edit of the field by its rule, on the text the edit leaves with its control
// characters blanked (the line edit keeps the text answered, before anyone hears of the
// change): a refused edit is undone by the line edit, which says so (inputRejected). An
// insertion the line edit cut at the field's length (it says so before the edit is judged) is
// refused whole, as the rule refuses: what is pasted is taken as it is, or not at all. The
// refusal sound is this validator's while it is the field's.
class RuleValidator : public QValidator {
public:
    RuleValidator(QLineEdit* field, TextRule rule)
        : QValidator(field), field_(field), rule_(std::move(rule)), before_(field->text()) {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { before_ = text; });
        connect(field, &QLineEdit::inputRejected, this, [this] {
            // A mask set in its place refuses by itself.
            if (field_->validator() != this) return;
            // The line edit says so once more after a refused edit.
            if (std::exchange(refused_, false)) {
                PlayRefusalSound();
                return;
            }
            // An insertion cut at the field's length, to be judged next; nothing inserted (a
            // key at the field's length) is judged by no one: told here.
            // (as it is judged: its control characters blanked)
            cut_ = BlankControlCharacters(field_->text());
            if (*cut_ == before_) PlayRefusalSound();
        });
    }

    State validate(QString& input, int& position) const override {
        input = BlankControlCharacters(input);
        // A text the program puts in (setText) leaves nothing to undo: it stands as given, so
        // that an edit from it is judged, and undone, as any other.
        if (!field_->isUndoAvailable()) return Acceptable;
        const bool cut = std::exchange(cut_, std::nullopt) == input && input != before_;
        const std::optional<QString> taken =
            cut ? std::nullopt : EditedText(rule_, before_, input);
        if (!taken) {
            refused_ = true;
            return Invalid;
        }
        if (*taken != input) {
            // The caret stays before what followed it.
            const qsizetype after = input.size() - position;
            input = *taken;
            position = static_cast<int>(std::max<qsizetype>(0, input.size() - after));
        }
        return Acceptable;
    }

private:
    QLineEdit* field_;
    TextRule rule_;
    QString before_;  // the text before the edit being judged
    mutable std::optional<QString> cut_;  // the text an insertion cut at the length left
    mutable bool refused_ = false;        // the last edit judged was refused
};

// True for a key that types printable characters: not a shortcut with Ctrl, which the line
// edit does not type either.
bool TypesCharacters(const QKeyEvent& event) {
    const QString text = event.text();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

TextField::TextField(QWidget* parent)
    : QLineEdit(parent), oneLine_(new RuleValidator(this, AnyText)) {
    setValidator(oneLine_);
}

void TextField::SetRule(TextRule rule) {
    assert(inputMask().isEmpty());
    rule_ = rule;
    // A rule set before goes: its validator would judge, and sound, beside the new one.
    const QValidator* before = validator();
    setValidator(new RuleValidator(this, std::move(rule)));
    if (before != oneLine_) delete before;
}

void TextField::Paste(const QString& text) {
    if (!isReadOnly()) insert(text);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (rule_ && !isReadOnly() && TypesCharacters(*event)) {
        QString left = text();
        int caret = cursorPosition();
        if (hasSelectedText()) {
            caret = selectionStart();
            left.remove(caret, selectedText().size());
        }
        for (const QChar c : event->text()) {
            const std::optional<QString> taken = TypedKey(rule_, left, caret++, c);
            if (!taken) {
                PlayRefusalSound();
                event->accept();
                return;
            }
            left = *taken;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TakeByRule(QLineEdit* field, TextRule rule) {
    auto* textField = qobject_cast<TextField*>(field);
    assert(textField);
    textField->SetRule(std::move(rule));
}

void TakeDigitsOnly(QLineEdit* field) { TakeByRule(field, DigitsOnly); }

}  // namespace platform
