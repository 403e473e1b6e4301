/*
 * Turns a description of a print choice into live controls and runs the checks that stand between
 * "OK" and the report. The constructor walks the parts once, making each control and noting it in
 * Tab order, and keeps dates, captions, checks and boxes in lists that the accessors and
 * DatesStand read later. Confirm then goes through the window's own check, the dates and the
 * period, and calls the print step only when none refuses.
 */
#include "core/windows/print_choice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "core/dates.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace core {

namespace {

// Joins several lambdas into one object whose call operator is chosen by argument type, so
// std::visit runs the step for the kind of part held. A kind added to ChoicePart without a step
// here does not compile.
template <class... Steps>
struct Visit : Steps... {
    using Steps::operator()...;
};

}  // namespace

// The choice is a child of the window, which deletes it; callers keep a plain pointer.
PrintChoice::PrintChoice(QWidget* window, PrintChoiceSpec spec)
    : QObject(window), window_(window), spec_(std::move(spec)) {
    std::vector<QWidget*> tabOrder;
    std::map<int, QButtonGroup*> groups;
    for (const ChoicePart& part : spec_.parts) {
        std::visit(
            Visit{
                [&](const ChoiceDate& date) {
                    const ChoiceCaption& caption = date.caption;
                    captions_.push_back(MakeLabel(window, QString::fromLatin1(caption.name),
                                                  caption.text, caption.left, caption.top,
                                                  caption.width));
                    DateField* field = MakeDateField(window, date.name, date.left, date.top,
                                                     date.rules, date.width);
                    if (date.initial) field->setText(date.initial());
                    dates_.push_back(field);
                    // Pushed once for each date, so okChecks_[i] belongs to dates_[i]; DatesStand
                    // relies on the two lists staying in step.
                    okChecks_.push_back(date.okCheck);
                    tabOrder.push_back(field);
                },
                [&](const ChoiceBox& box) {
                    const QString name = QString::fromLatin1(box.name);
                    QAbstractButton* button = nullptr;
                    if (box.kind == ChoiceBox::Kind::Check) {
                        button = MakeCheck(window, name, box.caption, box.left, box.top, box.width);
                    } else {
                        button =
                            MakeOption(window, name, box.caption, box.left, box.top, box.width);
                        // A group number met for the first time yields a null entry, filled on the
                        // next line. Options numbered 0, 0, 1, 1 get two groups; without them Qt
                        // would make all four exclude each other, as they share a parent.
                        QButtonGroup*& group = groups[box.group];
                        if (!group) group = new QButtonGroup(window);
                        group->addButton(button);
                    }
                    // Done after the option joins its group, so if two of one group are marked as
                    // checked, the later one stands.
                    button->setChecked(box.checked);
                    boxes_.push_back(button);
                    tabOrder.push_back(button);
                },
                [&](const ChoicePreview& place) {
                    preview_ = MakeCheck(window, QString::fromLatin1(place.name),
                                         QStringLiteral("Anteprima di stampa"), place.left,
                                         place.top, place.width);
                    tabOrder.push_back(preview_);
                },
                [&](QWidget* own) { tabOrder.push_back(own); },
            },
            part);
    }
    const ChoiceButtons& buttons = spec_.buttons;
    const OkCancel okCancel = MakeOkCancel(window, buttons.okLeft, buttons.cancelLeft, buttons.top,
                                           QString::fromLatin1(buttons.cancelName));
    ok_ = okCancel.ok;
    ok_->setDefault(true);  // Enter from a field or a box prints, as in every window
    cancel_ = okCancel.cancel;
    tabOrder.push_back(ok_);
    tabOrder.push_back(cancel_);
    // Links neighbours in pairs: a date and a check box give date to box, box to "OK", "OK" to
    // cancel. The two buttons are in the list even when there are no parts.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    connect(ok_, &QPushButton::clicked, this, &PrintChoice::Confirm);
    connect(cancel_, &QPushButton::clicked, this, &PrintChoice::Cancel);
}

// Searches the boxes and options only; the preview box is kept apart and is not found here.
QAbstractButton* PrintChoice::box(const char* name) const {
    const QString wanted = QString::fromLatin1(name);
    for (QAbstractButton* button : boxes_)
        if (button->objectName() == wanted) return button;
    return nullptr;
}

QCheckBox* PrintChoice::check(const char* name) const {
    // The cast gives nullptr both for an unknown name and for an option button of that name.
    return qobject_cast<QCheckBox*>(box(name));
}

QRadioButton* PrintChoice::option(const char* name) const {
    return qobject_cast<QRadioButton*>(box(name));
}

// False too when the parts held no preview box.
bool PrintChoice::isPreview() const { return preview_ && preview_->isChecked(); }

bool PrintChoice::DatesStand() {
    for (std::size_t i = 0; i < dates_.size(); ++i) {
        // Stops at the first date refused, so the user gets one message and one field to correct
        // at a time.
        if (PassesCheck(dates_[i]->text(), okChecks_[i])) continue;
        SendFocusBack(dates_[i]);
        return false;
    }
    if (!spec_.periodInOrder || dates_.size() < 2) return true;
    // Keys are compared as strings, so a periodKey must return text that sorts in date order.
    // Equal keys pass, which allows a period of one day, and dates between the first and the last
    // are not compared.
    QString (*key)(const QString&) = spec_.periodKey ? spec_.periodKey : &DateToKey;
    DateField* last = dates_.back();
    if (key(last->text()) >= key(dates_.front()->text())) return true;
    Refuse(kPeriodOutOfOrder);
    SendFocusBack(last);
    return false;
}

void PrintChoice::Confirm() {
    // Both functions are optional, and calling an empty std::function would throw, hence the
    // tests.
    if (spec_.before && !spec_.before()) return;
    if (!DatesStand()) return;
    // The window is not closed from here; if it should close after printing, the print step does
    // it.
    if (spec_.print) spec_.print();
}

void PrintChoice::Cancel() {
    if (auto* dialog = qobject_cast<QDialog*>(window_))
        dialog->reject();
    else
        window_->close();
}

}  // namespace core
