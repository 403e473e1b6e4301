// The date field of every window: a masked "dd/mm/yyyy" field in the field font with the edit
// pop-up menu, whose text is always the form it shows (kNoDate while nothing is typed). Its
// steps run through the window's focus rule (core/windows/field_focus.h), and what a window wants
// of them it says with DateRules:
//   - what counts as no date: nothing, blanks, kNoDate, and the year preset gYearDateMask
//     ("__/__/" and the open year) unless the window takes the preset for a typed date;
//   - entering the field puts the year preset in it, never, each time it holds no whole date
//     (nothing, the preset, or a date typed in part; a whole date typed stays, unless the
//     focus comes back to it because it was refused), or only when it holds no date;
//   - on every entry (Tab, Shift+Tab, a click, the window opening with the focus in it, the
//     program moving the focus there) and on a click into it while it has the focus, a field
//     without a whole date has its caret on the day; a whole date entered is shown selected.
//     In every date field, with a year preset or without, a digit typed first over the whole
//     date shown starts a new date at the day with that date's year in place, so that day and
//     month make a whole date again; leaving it untouched keeps it. The focus coming back from another window (a
//     message, a menu) finds the caret as it was;
//   - leaving it with no date puts the window's date in it (today's, or another field's), or
//     leaves it empty; then the window's validator checks it (1900 to 2099, the open year, any
//     year), and a refused date (told by the validator) keeps the focus; a date that stands
//     runs the window's leave step. After a refusal the window's date is not put in: leaving
//     the field again before typing in it is refused again;
//   - the numeric keypad types its digits; its decimal key (the comma that the entry windows
//     make of it) types nothing, the mask taking digits only.
//
//   text1 = core::MakeDateField(this, "text1", 240, 500,
//                               {.noDateBecomes = core::Today, .check = core::DateCheck::OpenYear,
//                                .left = [this] { ListEntries(); }});
//   if (core::IsNoDate(text3->text())) ...
#pragma once

#include <QString>
#include <functional>

#include "core/dates.h"
#include "platform/masked_edit.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace core {

// Day, month and four-digit year, blanks shown as "_".
inline constexpr char kDateMask[] = "99/99/9999;_";

enum class YearPreset { None, OnEveryEntry, WhenNoDate };

// True for a text with every place of the date typed ("12/03/2026", "31/02/2026").
bool IsWholeDate(const QString& text);
enum class DateCheck {
    None,
    Range1900To2099,  // ValidateMaskedDate
    OpenYear,         // ValidateMaskedDateInYear
    AnyYear,          // ValidateMaskedDateUnbounded
};

struct DateRules {
    YearPreset yearPreset = YearPreset::None;
    bool yearPresetIsNoDate = true;
    std::function<QString()> noDateBecomes = {};  // none: the field stays without a date
    DateCheck check = DateCheck::None;
    std::function<void()> left = {};             // after a date that stands
};

// gToday, as noDateBecomes takes it.
QString Today();

// A date's check: true when `date` passes it (a refused date is told by its validator).
bool PassesCheck(QString date, DateCheck check);

class DateField : public platform::MaskedEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent, DateRules rules = {});

    bool ShowsNoDate() const { return IsNoDate(text(), rules_.yearPresetIsNoDate); }
    // The entry and the leave steps, as the focus rule runs them (and handlers and tests).
    // Left answers whether the date stands.
    void Entered();
    bool Left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The caret on the day, or the whole date selected.
    void PlaceCaret();

    DateRules rules_;
    bool focusedBefore_ = false;  // the field held the focus once already
    bool clickEntry_ = false;     // the focus came with the mouse press being handled
    bool refused_ = false;        // entered again after a refusal, nothing typed since
    bool wholeEntered_ = false;   // a whole date shown since the entry, no key pressed since
};

// A date field named `name` at left/top (twips), 315 high.
DateField* MakeDateField(QWidget* parent, const char* name, int left, int top, DateRules rules = {},
                         int width = 1500);

}  // namespace core
