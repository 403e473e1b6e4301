// The print-choice part that every report's choice window shares: its dates (core::DateField,
// each with its caption), the boxes and options the report only reads when it prints, the
// "Anteprima di stampa" box and "OK" / "&Annulla". A window says what it wants with one plain
// value (PrintChoiceSpec) and keeps its own controls (lists, lookup fields, notes) beside it:
//   - `parts` are the choice's controls in Tab order; a window's own control stands among them
//     as a QWidget*, made before the choice. The Tab order of the window is exactly that list,
//     then "OK", then "&Annulla";
//   - "OK" runs, in turn: the window's own checks that come before the dates (`before`), each
//     date's check (ChoiceDate::okCheck: its message and the focus back into it), the order of
//     the period when asked (the last date before the first: "La data finale è minore della
//     data iniziale", the focus back into the last), then `print`. Anything refused prints
//     nothing;
//   - "OK" is the window's default: Enter from a date, a box or a field that leaves Enter to
//     its window presses it (core/windows/field_focus.h);
//   - "&Annulla" prints nothing and closes the window (a dialog is rejected).
//
//   choice_ = new core::PrintChoice(this, {
//       .parts = {core::ChoiceDate{.caption = {"Label1", "Dalla data:", 480, 390, 1500},
//                                  .name = "text1", .left = 2160, .top = 360,
//                                  .initial = [] { return core::gYearStartDate; },
//                                  .okCheck = core::DateCheck::Range1900To2099},
//                 ...
//                 core::ChoicePreview{.left = 480, .top = 1440}},
//       .buttons = {.okLeft = 840, .cancelLeft = 3000, .top = 2100},
//       .periodInOrder = true,
//       .print = [this] { PrintCostRevenueSummary(); }});
//   text1 = choice_->date(0);
//   Check1 = choice_->preview();
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

#include "core/windows/date_field.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace core {

// A caption: its name, text and place (twips).
struct ChoiceCaption {
    const char* name;
    QString text;
    int left;
    int top;
    int width;
};

// A date with its caption, made just before it. `initial` is its text at load (none: no
// date); `rules` its entry and leave steps (core/windows/date_field.h); `okCheck` the check "OK"
// makes of it.
struct ChoiceDate {
    ChoiceCaption caption;
    const char* name;
    int left;
    int top;
    std::function<QString()> initial = {};
    DateRules rules = {};
    DateCheck okCheck = DateCheck::None;
    int width = 1500;
};

// A check box, or an option button (those of one `group` exclude each other), that the report
// only reads.
struct ChoiceBox {
    enum class Kind { Check, Option };
    Kind kind;
    const char* name;
    QString caption;
    int left;
    int top;
    int width;
    bool checked = false;
    int group = 0;
};

// The "Anteprima di stampa" box.
struct ChoicePreview {
    int left;
    int top;
    const char* name = "Check1";
    int width = 3000;
};

using ChoicePart = std::variant<ChoiceDate, ChoiceBox, ChoicePreview, QWidget*>;

// "OK" (command1) and "&Annulla" (cancelName), as core::MakeOkCancel places them.
struct ChoiceButtons {
    int okLeft;
    int cancelLeft;
    int top;
    const char* cancelName = "Command2";
};

struct PrintChoiceSpec {
    std::vector<ChoicePart> parts;  // in Tab order
    ChoiceButtons buttons;
    // The last date of the parts not before the first, compared by `periodKey`.
    bool periodInOrder = false;
    QString (*periodKey)(const QString& date) = nullptr;  // none: DateToKey
    std::function<bool()> before = {};                    // false: "OK" stops there
    std::function<void()> print = {};
};

// The refusal of a period whose last date comes before its first.
inline const QString kPeriodOutOfOrder =
    QStringLiteral("La data finale è minore della data iniziale");

class PrintChoice : public QObject {
    Q_OBJECT
public:
    // Builds the parts into `window` and sets its Tab order.
    PrintChoice(QWidget* window, PrintChoiceSpec spec);

    // The dates in the order of the parts, and their captions.
    DateField* date(int index) const { return dates_.at(static_cast<std::size_t>(index)); }
    QLabel* caption(int index) const { return captions_.at(static_cast<std::size_t>(index)); }
    // A box or an option of the parts by its name; nullptr when there is none of that kind.
    QCheckBox* check(const char* name) const;
    QRadioButton* option(const char* name) const;
    QCheckBox* preview() const { return preview_; }
    bool isPreview() const;
    QPushButton* ok() const { return ok_; }
    QPushButton* cancel() const { return cancel_; }

    // "OK" and "&Annulla", as their clicks run them.
    void Confirm();
    void Cancel();
    // The dates' checks and the period's order, as "OK" makes them; true when they stand.
    bool DatesStand();

private:
    QWidget* window_;
    PrintChoiceSpec spec_;
    std::vector<DateField*> dates_;
    std::vector<QLabel*> captions_;
    std::vector<DateCheck> okChecks_;
    std::vector<QAbstractButton*> boxes_;
    QAbstractButton* box(const char* name) const;

    QCheckBox* preview_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace core
