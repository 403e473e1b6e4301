/*
 * Builds a masked date entry field that acts on focus. Entering can put in the open year's preset
 * with the caret at the day; leaving can replace an empty date, then checks the text by the
 * field's rule. A date that fails sends the focus back, and the field's own `left` callback runs
 * only once the check has passed.
 */
#include "core/date_field.h"

#include <QTimer>

#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/field_focus.h"
#include "core/window_controls.h"

namespace core {

QString Today() { return gToday; }

bool IsNoDate(const QString& text, bool yearPresetIsNoDate) {
    return text.trimmed().isEmpty() || text == kNoDate ||
           (yearPresetIsNoDate && text == gYearDateMask);
}

DateField::DateField(QWidget* parent, DateRules rules)
    : platform::MaskedEdit(parent), rules_(std::move(rules)) {
    setMask(QString::fromLatin1(kDateMask));
    setFont(FieldFont());
    InstallEditPopup(this);
    FieldFocus::Of(this)->Watch(this, [this] { Entered(); }, [this] { Left(); });
}

void DateField::Entered() {
    if (rules_.yearPreset == YearPreset::None) return;
    // The year preset counts as no date here, so it is simply written again; a typed date is kept.
    if (rules_.yearPreset == YearPreset::WhenNoDate && !IsNoDate(text())) return;
    setText(gYearDateMask);
    setCursorPosition(0);
    // A click places the caret after the field has heard of its entry: the day again then.
    QTimer::singleShot(0, this, [this] { setCursorPosition(0); });
}

bool DateField::Left() {
    if (ShowsNoDate() && rules_.noDateBecomes) setText(rules_.noDateBecomes());
    // Read after the replacement, so that is what gets checked. The validators may empty this
    // copy, but the field keeps its text.
    QString date = text();
    bool valid = true;
    switch (rules_.check) {
        case DateCheck::None: break;
        case DateCheck::Range1900To2099: valid = ValidateMaskedDate(date); break;
        case DateCheck::OpenYear: valid = ValidateMaskedDateInYear(date); break;
        case DateCheck::AnyYear: valid = ValidateMaskedDateUnbounded(date); break;
    }
    if (!valid) {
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
