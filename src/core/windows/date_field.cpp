#include "core/windows/date_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/dates.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"

namespace core {

QString Today() { return gToday; }

bool PassesCheck(QString date, DateCheck check) {
    switch (check) {
        case DateCheck::None: return true;
        case DateCheck::Range1900To2099: return ValidateMaskedDate(date);
        case DateCheck::OpenYear: return ValidateMaskedDateInYear(date);
        case DateCheck::AnyYear: return ValidateMaskedDateUnbounded(date);
    }
    return true;
}

DateField::DateField(QWidget* parent, DateRules rules)
    : platform::MaskedEdit(parent), rules_(std::move(rules)) {
    setMask(QString::fromLatin1(kDateMask));
    setFont(FieldFont());
    InstallEditPopup(this);
    FieldFocus::Of(this)->Watch(this, [this] { Entered(); }, [this] { Left(); });
    connect(this, &QLineEdit::textEdited, this, [this] { refused_ = false; });
}

bool IsWholeDate(const QString& text) {
    return !text.trimmed().isEmpty() && !text.contains(QLatin1Char('_')) &&
           !text.contains(QLatin1Char(' '));
}

void DateField::Entered() {
    // Back after a refusal of what it held, or again after one (not a field that the program
    // emptied and sent the focus back to).
    refused_ = FieldFocus::Of(this)->returningRefused() && (refused_ || !ShowsNoDate());
    if (rules_.yearPreset == YearPreset::None) return;
    if (rules_.yearPreset == YearPreset::WhenNoDate && !IsNoDate(text())) return;
    // A whole date stays as typed; only the return into a field whose date was refused
    // presets the year again.
    if (rules_.yearPreset == YearPreset::OnEveryEntry && IsWholeDate(text()) &&
        !FieldFocus::Of(this)->returningRefused())
        return;
    setText(gYearDateMask);
    setCursorPosition(0);
}

bool DateField::Left() {
    // Back after a refusal and left untouched: no date of the window's stands in for the one
    // refused, the check says again that there is none.
    if (ShowsNoDate() && rules_.noDateBecomes && !refused_) setText(rules_.noDateBecomes());
    if (!PassesCheck(text(), rules_.check)) {
        SendFocusBack(this);
        return false;
    }
    refused_ = false;
    if (rules_.left) rules_.left();
    return true;
}

void DateField::PlaceCaret() {
    wholeEntered_ = IsWholeDate(text());
    if (wholeEntered_)
        selectAll();
    else
        setCursorPosition(0);
}

void DateField::focusInEvent(QFocusEvent* event) {
    platform::MaskedEdit::focusInEvent(event);
    // The window's first focus comes as its activation too: that is the field's entry.
    if (IsWindowSwitch(event) && focusedBefore_) return;
    focusedBefore_ = true;
    clickEntry_ = event->reason() == Qt::MouseFocusReason;
    PlaceCaret();
}

void DateField::keyPressEvent(QKeyEvent* event) {
    const bool modifierOnly = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control ||
                              event->key() == Qt::Key_Alt || event->key() == Qt::Key_Meta;
    const QString typed = event->text();
    if (wholeEntered_ && typed.size() == 1 &&
        typed.front().isDigit() && IsWholeDate(text())) {
        // The first digit over the whole date entered: a new date from the day, its year kept.
        setText(QStringLiteral("__/__/") + text().mid(6));
        setCursorPosition(0);
    }
    if (!modifierOnly) wholeEntered_ = false;
    platform::MaskedEdit::keyPressEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event) {
    // A click into the field that has the focus already places the caret for a change of one
    // figure; the click that enters it is an entry (focusInEvent comes first).
    if (hasFocus() && !clickEntry_) wholeEntered_ = false;
    platform::MaskedEdit::mousePressEvent(event);
    // Wherever the click lands, typing starts at the day; a whole date keeps the caret where
    // the click put it, for a change of one figure, unless the click entered the field.
    if (event->button() == Qt::LeftButton && !IsWholeDate(text())) setCursorPosition(0);
}

void DateField::mouseReleaseEvent(QMouseEvent* event) {
    platform::MaskedEdit::mouseReleaseEvent(event);
    const bool entry = clickEntry_;
    clickEntry_ = false;
    if (entry && event->button() == Qt::LeftButton && IsWholeDate(text()) && !hasSelectedText())
        selectAll();
}

DateField* MakeDateField(QWidget* parent, const char* name, int left, int top, DateRules rules,
                         int width) {
    return Place(new DateField(parent, std::move(rules)), QString::fromLatin1(name), left, top,
                 width, 315);
}

}  // namespace core
