#include "fixed_assets/field_events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace fixedassets {

namespace {

constexpr const char* kReturningProperty = "fixedAssetsReturning";

// True while a refused field takes the focus back: the exit from wherever the focus went
// meanwhile is no exit.
bool gFocusReturning = false;

bool IsWindowSwitch(const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

class FieldFocusFilter : public QObject {
public:
    FieldFocusFilter(QWidget* field, std::function<void()> gained, std::function<void()> lost)
        : QObject(field), field_(field), gained_(std::move(gained)), lost_(std::move(lost)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_) return false;
        if (event->type() == QEvent::FocusIn && !IsWindowSwitch(event)) {
            if (field_->property(kReturningProperty).toBool()) {
                field_->setProperty(kReturningProperty, false);
            } else if (gained_) {
                gained_();
            }
        } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event) &&
                   !gFocusReturning) {
            if (lost_) lost_();
        }
        return false;
    }

private:
    QWidget* field_;
    std::function<void()> gained_;
    std::function<void()> lost_;
};

}  // namespace

void OnFieldFocus(QWidget* field, std::function<void()> gained, std::function<void()> lost) {
    field->installEventFilter(new FieldFocusFilter(field, std::move(gained), std::move(lost)));
}

void RefuseFieldExit(QWidget* field) {
    QPointer<QWidget> target(field);
    QMetaObject::invokeMethod(
        field,
        [target] {
            if (!target || target->hasFocus()) return;
            target->setProperty(kReturningProperty, true);
            gFocusReturning = true;
            target->window()->activateWindow();
            target->setFocus(Qt::OtherFocusReason);
            gFocusReturning = false;
            // The field may not take the focus now (its window is not active): the return
            // then counts as an entry later, as any other.
            if (!target->hasFocus()) target->setProperty(kReturningProperty, false);
        },
        Qt::QueuedConnection);
}

}  // namespace fixedassets
