#include "core/windows/date_field.h"

#include <QTimer>

#include "core/dates.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"

namespace core {

QString Today() { return gToday; }

bool IsNoDate(const QString& text, bool yearPresetIsNoDate) {
    return text.trimmed().isEmpty() || text == kNoDate ||
           (yearPresetIsNoDate && text == gYearDateMask);
}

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
}

bool IsWholeDate(const QString& text) {
    return !text.trimmed().isEmpty() && !text.contains(QLatin1Char('_')) &&
           !text.contains(QLatin1Char(' '));
}

void DateField::Entered() {
    if (rules_.yearPreset == YearPreset::None) return;
    if (rules_.yearPreset == YearPreset::WhenNoDate && !IsNoDate(text())) return;
    // A whole date stays as typed; only the return into a field whose date was refused
    // presets the year again.
    if (rules_.yearPreset == YearPreset::OnEveryEntry && IsWholeDate(text()) &&
        !FieldFocus::Of(this)->returningRefused())
        return;
    setText(gYearDateMask);
    setCursorPosition(0);
    // A click places the caret after the field has heard of its entry: the day again then.
    QTimer::singleShot(0, this, [this] { setCursorPosition(0); });
}

bool DateField::Left() {
    if (ShowsNoDate() && rules_.noDateBecomes) setText(rules_.noDateBecomes());
    if (!PassesCheck(text(), rules_.check)) {
        SendFocusBack(this);
        return false;
    }
    if (rules_.left) rules_.left();
    return true;
}

DateField* MakeDateField(QWidget* parent, const char* name, int left, int top, DateRules rules,
                         int width) {
    return Place(new DateField(parent, std::move(rules)), QString::fromLatin1(name), left, top,
                 width, 315);
}

}  // namespace core
