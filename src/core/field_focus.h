// The got-focus and lost-focus steps of a window's fields, run the way the entry windows
// need them:
//   - a field is entered and left only as core::IsWindowSwitch and core::IsFieldLeft say: the
//     focus moving between the program's windows, to a cancel button or away from a closing
//     window is neither;
//   - a field whose leaving refused its text gets the focus back with SendBack: that return
//     counts as entering it (its got-focus step runs), and the field it comes from is not
//     left (no step of it runs), also when the window becomes active again only later.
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

namespace core {

class FieldFocus : public QObject {
public:
    explicit FieldFocus(QWidget* window);

    void Watch(QWidget* field, std::function<void()> gained, std::function<void()> lost = {});
    void SendBack(QWidget* field);
    // True while SendBack moves the focus: leaving a field then is no leaving (for the checks
    // that other filters run, such as a lookup field's).
    bool bouncing() const { return bouncing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Steps {
        std::function<void()> gained;
        std::function<void()> lost;
    };
    QWidget* window_;
    QHash<QObject*, Steps> steps_;
    bool bouncing_ = false;         // the focus is being sent back to a refused field
    QObject* refocused_ = nullptr;  // the refused field, until the focus is back in it
};

}  // namespace core
