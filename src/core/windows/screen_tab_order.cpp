#include "core/windows/screen_tab_order.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QRect>
#include <QStackedWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace core {

namespace {

constexpr char kOwnTabOrder[] = "vemlaOwnTabOrder";

// A control of the focus chain: one that takes the focus itself, or a control made of others
// that hands it to one of its own (a calendar), whose inner order stays its own. One that takes
// the focus only by a click is placed too, so that Tab from it goes on to the control after it
// on the screen.
bool IsTabStop(const QWidget* widget) {
    const QWidget* proxy = widget->focusProxy();
    return widget->focusPolicy() != Qt::NoFocus && (!proxy || widget->isAncestorOf(proxy));
}

bool HoldsTabStops(const QWidget* container) {
    for (const QWidget* child : container->findChildren<QWidget*>())
        if (!child->isWindow() && IsTabStop(child)) return true;
    return false;
}

bool OnOneLine(const QRect& a, const QRect& b) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return overlap * 2 > std::min(a.height(), b.height());
}

bool ReadsBefore(const QRect& a, const QRect& b) {
    return OnOneLine(a, b) ? a.left() < b.left() : a.top() < b.top();
}

// The blocks of one container in reading order: each time the first block that no other
// remaining block reads before (on a layout so skewed that every block has one before it, the
// highest).
std::vector<QWidget*> InReadingOrder(std::vector<QWidget*> blocks) {
    std::vector<QWidget*> ordered;
    while (!blocks.empty()) {
        auto first = std::find_if(blocks.begin(), blocks.end(), [&](const QWidget* candidate) {
            return std::none_of(blocks.begin(), blocks.end(), [&](const QWidget* other) {
                return ReadsBefore(other->geometry(), candidate->geometry());
            });
        });
        if (first == blocks.end())
            first = std::min_element(blocks.begin(), blocks.end(), [](const QWidget* a, const QWidget* b) {
                return a->y() < b->y();
            });
        ordered.push_back(*first);
        blocks.erase(first);
    }
    return ordered;
}

void CollectStops(QWidget* container, std::vector<QWidget*>& stops) {
    std::vector<QWidget*> blocks;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && (IsTabStop(widget) || HoldsTabStops(widget)))
            blocks.push_back(widget);
    }
    // The pages of a tab control lie on one another: they follow in the order of the tabs.
    if (auto* pages = qobject_cast<QStackedWidget*>(container))
        std::stable_sort(blocks.begin(), blocks.end(), [pages](QWidget* a, QWidget* b) {
            return pages->indexOf(a) < pages->indexOf(b);
        });
    else
        blocks = InReadingOrder(std::move(blocks));
    for (QWidget* block : blocks) {
        if (IsTabStop(block))
            stops.push_back(block);
        else
            CollectStops(block, stops);
    }
}

// The options that exclude one another with `option`, itself among them: its exclusive group,
// or else its siblings that exclude each other.
QList<QAbstractButton*> OptionGroup(QAbstractButton* option) {
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    QList<QAbstractButton*> options;
    if (!option->autoExclusive() || !option->parentWidget()) return options;
    for (QAbstractButton* sibling :
         option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->isCheckable() && !sibling->group()) options << sibling;
    return options;
}

// Tab stops at the chosen option of its group and passes the others by.
void TabToChosen(QAbstractButton* chosen) {
    for (QAbstractButton* option : OptionGroup(chosen)) {
        const int policy = option->focusPolicy();
        option->setFocusPolicy(Qt::FocusPolicy(option == chosen ? policy | Qt::TabFocus
                                                                : policy & ~Qt::TabFocus));
    }
}

// Tab enters each group of options at the option chosen, whoever chose it; the arrow keys move
// within the group. A group with nothing chosen is entered at its first option.
void EnterOptionGroupsAtTheirChoice(QWidget* window) {
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        QObject::connect(option, &QAbstractButton::toggled, option, [option](bool on) {
            if (on) TabToChosen(option);
        });
        if (option->isChecked()) TabToChosen(option);
    }
}

}  // namespace

std::vector<QWidget*> ControlsInScreenOrder(QWidget* window) {
    std::vector<QWidget*> stops;
    CollectStops(window, stops);
    return stops;
}

void OrderTabAsOnScreen(QWidget* window) {
    EnterOptionGroupsAtTheirChoice(window);
    if (KeepsOwnTabOrder(window)) return;
    const std::vector<QWidget*> stops = ControlsInScreenOrder(window);
    if (stops.empty()) return;
    // The window stands in the ring before its first control; for the moves it takes part as
    // the control the first one follows.
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = window;
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
    window->setFocusPolicy(policy);
}

void KeepOwnTabOrder(QWidget* window) { window->setProperty(kOwnTabOrder, true); }

bool KeepsOwnTabOrder(const QWidget* window) { return window->property(kOwnTabOrder).toBool(); }

}  // namespace core
