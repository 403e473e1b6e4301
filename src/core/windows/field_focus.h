// The one rule by which the fields of a window are entered and left; every field step of the
// program (the windows' own, the lookup fields', the date fields') runs through it:
//   - a field is left when the focus goes from it to another control of the same window (Tab,
//     Shift+Tab, a click, the program moving the focus): only then its leave step runs. The
//     focus going to another window (a message, a picker, a pop-up menu, another window of the
//     main window's area) or to no control of the window (the window closing by its close box,
//     Esc or a cancel button, which takes no focus) is no leave, and the focus coming back
//     from there into the same field is no entry. The focus a window opens with is an entry,
//     also when it comes as the window becomes active;
//   - a leave step that refuses the field's text sends the focus back with SendBack: the
//     control the focus went to is neither entered nor left by that, and the return into the
//     refused field is an entry (its entry step runs again) or not as the window's rule says,
//     once for the window (RefusedReturn);
//   - Tab and Shift+Tab in a field go round the controls of its window (the last to the first
//     and back), never to the frame around it or into another window;
//   - the rule belongs to the window: FieldFocus::Of(field) finds it from any of its fields, and
//     makes it (the return an entry) when the window has none yet. A window that wants the
//     other return makes its rule before its fields;
//   - before a button of a window acts (its access key, Enter on the window's default button,
//     a click), the control that holds the focus in that window is left as Tab would leave it:
//     the focus goes to the button, and the leave steps run (when a leave step sends the focus
//     on to another field, that one is left too). When a leave refuses its field, the button
//     does nothing. A button that takes no focus from a click (a cancel button) leaves nothing:
//     the window closes with the field as it is. This holds for every window of the program,
//     through one application-wide filter, whether or not it has a rule;
//   - Enter (or the keypad's) on a push button that has the focus presses it, in every window
//     (the focus came to it by Tab or a click: the field it stood in was left then). Where no
//     button has the focus, Enter keeps the window's own meaning (its default button, a step
//     of its own, or nothing). A control that only holds the focus and shows nothing
//     (kFocusStop) is no button to press;
//   - a number field (platform::NumberEdit) that can be typed into, left holding a figure
//     beyond its largest value, is refused in every window before any leave step of its own
//     runs: the beep, NumberLimitText with the exclamation and "Errore", and the focus back
//     into it with the figure as typed (a button pressed meanwhile does nothing). A figure
//     typed past the largest is so never cut to another one ("1000,00" to "100,00").
//
//   focus_ = new core::FieldFocus(this);                 // or (this, RefusedReturn::IsNoEntry)
//   focus_->Watch(text3, [this] { text3GotFocus(); }, [this] { text3LostFocus(); });
//   ...
//   void REGSCA::text3LostFocus() { if (!valid) focus_->SendBack(text3); }
//   core::SendFocusBack(text50);                         // from a step that has no rule at hand
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

class QEvent;
class QWidget;

namespace core {

// The property that marks a push button as a mere stop of the focus, never pressed by Enter.
inline constexpr char kFocusStop[] = "focusStop";

class FieldFocus : public QObject {
    Q_OBJECT
public:
    // Whether the focus coming back into a refused field runs its entry step again.
    enum class RefusedReturn { IsEntry, IsNoEntry };

    explicit FieldFocus(QWidget* window, RefusedReturn refusedReturn = RefusedReturn::IsEntry);

    // The rule of the window that holds `widget` (the nearest one of its ancestors that has a
    // rule, itself included); made on the widget's window when there is none.
    static FieldFocus* Of(QWidget* widget);
    // The same without making one; nullptr when the window has none.
    static FieldFocus* Find(const QWidget* widget);

    // The entry and the leave steps of a field; a field watched more than once runs its steps
    // in the order they were given, and stops at a leave step that sends the focus back.
    void Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost = {});
    // Puts the focus back into a field whose text a check refused.
    void SendBack(QWidget* field);
    // True while SendBack moves the focus.
    bool bouncing() const { return bouncing_; }
    // True while the entry steps of a field run for the return into it after a refusal.
    bool returningRefused() const { return returningRefused_; }
    QWidget* window() const { return window_; }

    // True when `event` is `field` being left by the rule.
    bool IsLeave(const QWidget* field, const QEvent* event) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Steps {
        std::function<void()> gained;
        std::function<void()> lost;
    };
    void FocusMoved(QWidget* now);
    // The control that Tab (forward) or Shift+Tab reaches from `from`, inside the window.
    QWidget* NextInWindow(QWidget* from, bool forward) const;

    QWidget* window_;
    RefusedReturn refusedReturn_;
    QHash<QObject*, QList<Steps>> steps_;
    bool bouncing_ = false;               // the focus is being sent back to a refused field
    bool returningRefused_ = false;       // the entry steps run for a refused field's return
    QPointer<QObject> refocused_;         // the refused field, until the focus is back in it
    QPointer<QObject> away_;              // the field the focus went away from without leaving
    QPointer<QObject> sentBack_;          // the field last sent back
    QSet<const QObject*> focused_;        // the fields that have had the focus
};

// SendBack through the rule of the field's window.
void SendFocusBack(QWidget* field);

// "Il valore supera il limite di 999,99.": the refusal of a number field left beyond its
// largest value, that value as the field shows it.
QString NumberLimitText(const QString& largest);

// The window of the rule that holds `widget`: the first of its ancestors (itself included)
// that is a window of its own or stands in a frame of the main window's area.
QWidget* FieldWindow(QWidget* widget);

// True for a focus event (in or out) that only follows the window: the focus going to or
// coming from another window, a message or a pop-up menu.
bool IsWindowSwitch(const QEvent* event);

// True when `event` is the user leaving `field` for another control of its window, by the
// rule above. For the windows that still filter their fields' focus by hand.
bool IsFieldLeft(const QWidget* field, const QEvent* event);

}  // namespace core
