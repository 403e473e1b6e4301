#include "platform/masked_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <vector>

#include "platform/refusal_sound.h"

namespace platform {

namespace {

// One position of a mask: a separator, or a place for input of the kind the mask character
// names.
struct MaskPosition {
    QChar character;
    bool separator = false;
};

// The positions of a mask in Qt's syntax: the case marks "<", ">", "!" and the brackets hold
// no position, "\" makes the next character a separator; ";" starts the blank character.
std::vector<MaskPosition> MaskPositions(const QString& mask, QChar* blank) {
    const qsizetype end = mask.indexOf(QLatin1Char(';'));
    const QString layout = end < 0 ? mask : mask.left(end);
    *blank = end >= 0 && end + 1 < mask.size() ? mask.at(end + 1) : QLatin1Char(' ');
    static const QString kInput = QStringLiteral("AaNnXx90DdHhBb#");
    static const QString kNoPosition = QStringLiteral("<>!{}[]");
    std::vector<MaskPosition> positions;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QChar c = layout.at(i);
        if (c == QLatin1Char('\\') && i + 1 < layout.size()) {
            positions.push_back({layout.at(++i), true});
        } else if (!kNoPosition.contains(c)) {
            positions.push_back({c, !kInput.contains(c)});
        }
    }
    return positions;
}

// The character may stand at an input position of the kind `kind` (Qt's mask characters).
bool TakesAt(QChar c, QChar kind, QChar blank) {
    const bool optional = kind.isLower() || kind == QLatin1Char('0') || kind == QLatin1Char('#');
    if (optional && c == blank) return true;
    const bool hex = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    switch (kind.toUpper().unicode()) {
        case 'A':
            return c.isLetter();
        case 'N':
            return c.isLetterOrNumber();
        case 'X':
            return c.isPrint() && c != blank;
        case '9':
        case '0':
            return c.isNumber();
        case 'D':
            return c.isNumber() && c.digitValue() > 0;
        case '#':
            return c.isNumber() || c == QLatin1Char('+') || c == QLatin1Char('-');
        case 'H':
            return c.isNumber() || hex;
        case 'B':
            return c == QLatin1Char('0') || c == QLatin1Char('1');
        default:
            return false;
    }
}

}  // namespace

bool MaskTakesWhole(const QString& mask, int position, const QString& text) {
    QChar blank;
    const std::vector<MaskPosition> positions = MaskPositions(mask, &blank);
    const auto size = static_cast<qsizetype>(positions.size());
    qsizetype at = position;
    for (const QChar c : text) {
        // A separator passed over; the same character is the separator's own.
        while (at < size && positions[at].separator && positions[at].character != c) ++at;
        if (at >= size) return false;
        if (positions[at].separator || TakesAt(c, positions[at].character, blank)) {
            ++at;
            continue;
        }
        // The same separator further on, or else a later position that takes the character.
        const auto place = [&](auto fits) {
            qsizetype next = at;
            while (next < size && !fits(positions[next])) ++next;
            return next;
        };
        qsizetype next =
            place([c](const MaskPosition& p) { return p.separator && p.character == c; });
        if (next >= size)
            next = place([c, blank](const MaskPosition& p) {
                return !p.separator && TakesAt(c, p.character, blank);
            });
        if (next >= size) return false;
        at = next + 1;
    }
    return true;
}

MaskedEdit::MaskedEdit(QWidget* parent) : TextField(parent) {}

void MaskedEdit::setMask(const QString& mask) {
    setInputMask(mask);
    // A mask takes no control character at any position: it alone decides.
    setValidator(mask.isEmpty() ? OneLineValidator() : nullptr);
}

void MaskedEdit::setText(const QString& text) {
    if (inputMask().isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    // The blank character would be refused where the mask wants a digit: give a space,
    // which leaves the position empty.
    QString plain = text;
    plain.replace(QLatin1Char('_'), QLatin1Char(' '));
    QLineEdit::setText(plain);
}

void MaskedEdit::Paste(const QString& text) {
    if (inputMask().isEmpty() || isReadOnly()) {
        TextField::Paste(text);
        return;
    }
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    if (!MaskTakesWhole(inputMask(), from, text)) {
        PlayRefusalSound();
        return;
    }
    insert(text);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    if (!inputMask().isEmpty() && event->matches(QKeySequence::Paste)) {
        Paste(QApplication::clipboard()->text());
        event->accept();
        return;
    }
    TextField::keyPressEvent(event);
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the text selected anywhere on the screen.
    if (!inputMask().isEmpty() && event->button() == Qt::MiddleButton &&
        QApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        Paste(QApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    TextField::mouseReleaseEvent(event);
}

void MaskedEdit::dropEvent(QDropEvent* event) {
    if (!inputMask().isEmpty() && event->mimeData()->hasText() && !isReadOnly()) {
        // The text goes in where it is dropped.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        Paste(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    TextField::dropEvent(event);
}

}  // namespace platform
