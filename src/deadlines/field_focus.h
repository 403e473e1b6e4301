// The got-focus and lost-focus steps of a window's fields, run the way the deadline windows
// need them:
//   - focus that moves between the program's windows (a message shown, a picker, the window
//     activated again, a pop-up menu) is no entry into a field and no leaving of it;
//   - a field whose leaving refused its text gets the focus back with SendBack: that return
//     counts as entering it (its got-focus step runs), and the field it comes from is not
//     left (no step of it runs), also when the window becomes active again only later;
//   - leaving a field for the window's cancel button, or because the window closes, is no
//     leaving: closing never stops at a field's check.
//
//   focus_ = new FieldFocus(this);
//   focus_->Watch(text3, [this] { text3GotFocus(); }, [this] { text3LostFocus(); });
//   ...
//   void REGSCA::text3LostFocus() { if (!valid) focus_->SendBack(text3); }
#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

namespace deadlines {

class FieldFocus : public QObject {
public:
    explicit FieldFocus(QWidget* window);

    void Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost = {});
    // The window's cancel button: the focus going to it leaves no field.
    void SetCancel(QWidget* button) { cancel_ = button; }
    void SendBack(QWidget* field);
    // False while leaving a field is no leaving (the focus sent back to a refused field, or
    // going to the cancel button, or the window closing). For the checks that other filters
    // run, such as a lookup field's.
    bool leaving() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Steps {
        std::function<void()> gained;
        std::function<void()> lost;
    };
    QWidget* window_;
    QWidget* cancel_ = nullptr;
    bool closing_ = false;
    QHash<QObject*, Steps> steps_;
    bool bouncing_ = false;        // the focus is being sent back to a refused field
    QObject* refocused_ = nullptr; // the refused field, until the focus is back in it
};

}  // namespace deadlines
