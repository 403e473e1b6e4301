#include "core/windows/screen_tab_order.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QStackedWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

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

// A field with its label: the label stands on the field's line just left of it, with no other
// block between them.
struct LabelledField {
    QWidget* field;
    int labelLeft;
};

std::optional<LabelledField> WithLabel(QWidget* field, const std::vector<QWidget*>& blocks,
                                       const QList<QLabel*>& labels) {
    const QRect at = field->geometry();
    const QLabel* label = nullptr;
    for (const QLabel* candidate : labels) {
        const QRect l = candidate->geometry();
        if (l.right() > at.left() || !OnOneLine(l, at)) continue;
        if (!label || l.right() > label->geometry().right()) label = candidate;
    }
    if (!label) return std::nullopt;
    const int from = label->geometry().right();
    for (const QWidget* other : blocks) {
        const QRect o = other->geometry();
        if (other != field && o.left() > from && o.right() < at.left() && OnOneLine(o, at))
            return std::nullopt;
    }
    return LabelledField{field, label->x()};
}

// A column of a form: labelled fields whose labels share a left edge and whose fields share one.
struct FormColumn {
    int labelLeft;
    int fieldLeft;
    int top;
    int bottom;
    std::vector<QWidget*> fields;  // top to bottom
};

// The columns of a form in columns among `blocks` (the controls of a container but its labels,
// also those that take no focus, which shape the columns all the same), left to right: two or
// more columns side by side whose spans overlap, one of them of more than one field. Empty where
// the fields stand in rows (a line of label, field, label, field alone, or a table of rows
// without their labels).
std::vector<FormColumn> FormColumns(const std::vector<QWidget*>& blocks,
                                    const QList<QLabel*>& labels) {
    std::vector<FormColumn> columns;
    for (QWidget* block : blocks) {
        const std::optional<LabelledField> labelled = WithLabel(block, blocks, labels);
        if (!labelled) continue;
        const QRect at = block->geometry();
        auto column = std::find_if(columns.begin(), columns.end(), [&](const FormColumn& c) {
            return c.labelLeft == labelled->labelLeft && c.fieldLeft == at.left();
        });
        if (column == columns.end()) {
            columns.push_back(FormColumn{labelled->labelLeft, at.left(), 0, 0, {}});
            column = columns.end() - 1;
        }
        column->fields.push_back(block);
    }
    std::sort(columns.begin(), columns.end(), [](const FormColumn& a, const FormColumn& b) {
        return std::pair(a.labelLeft, a.fieldLeft) < std::pair(b.labelLeft, b.fieldLeft);
    });
    const auto measure = [](FormColumn& column) {
        std::sort(column.fields.begin(), column.fields.end(),
                  [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        column.top = INT_MAX;
        column.bottom = INT_MIN;
        for (const QWidget* field : column.fields) {
            column.top = std::min(column.top, field->geometry().top());
            column.bottom = std::max(column.bottom, field->geometry().bottom());
        }
    };
    std::for_each(columns.begin(), columns.end(), measure);
    // A field that reaches under a column on its right stands across the columns: it is read
    // with the lines, not in its column. A column that stands beside no other (a field on a line
    // of options below the form) takes no field across.
    const auto beside = [&](const FormColumn& column) {
        return std::any_of(columns.begin(), columns.end(), [&](const FormColumn& other) {
            return other.labelLeft != column.labelLeft && other.top <= column.bottom &&
                   column.top <= other.bottom;
        });
    };
    std::vector<QWidget*> across;
    for (const FormColumn& column : columns)
        for (QWidget* field : column.fields)
            if (std::any_of(columns.begin(), columns.end(), [&](const FormColumn& other) {
                    return other.labelLeft > column.fieldLeft &&
                           field->geometry().right() >= other.labelLeft && beside(other);
                }))
                across.push_back(field);
    for (FormColumn& column : columns) {
        std::erase_if(column.fields, [&](QWidget* field) {
            return std::find(across.begin(), across.end(), field) != across.end();
        });
        measure(column);
    }
    std::erase_if(columns, [](const FormColumn& c) { return c.fields.empty(); });
    // Side by side: each column starts right of the fields' left edge of the one before, and
    // their spans overlap.
    const auto sideBySide = [](const FormColumn& left, const FormColumn& right) {
        return right.labelLeft > left.fieldLeft && right.top <= left.bottom &&
               left.top <= right.bottom;
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::vector<FormColumn> form{columns[i]};
        for (std::size_t j = i + 1; j < columns.size(); ++j)
            if (sideBySide(form.back(), columns[j])) form.push_back(columns[j]);
        if (form.size() > 1 && std::any_of(form.begin(), form.end(), [](const FormColumn& c) {
                return c.fields.size() > 1;
            }))
            return form;
    }
    return {};
}

// Reads the blocks of a form in columns column after column: the fields of its columns come
// one column after the other, top to bottom, where the first of them reads on the screen.
void ReadColumnByColumn(std::vector<QWidget*>& ordered, const std::vector<FormColumn>& form) {
    std::vector<QWidget*> fields;
    for (const FormColumn& column : form)
        for (QWidget* field : column.fields)
            if (std::find(ordered.begin(), ordered.end(), field) != ordered.end())
                fields.push_back(field);
    if (fields.empty()) return;
    const auto inForm = [&](QWidget* w) {
        return std::find(fields.begin(), fields.end(), w) != fields.end();
    };
    const auto first = std::find_if(ordered.begin(), ordered.end(), inForm);
    const std::ptrdiff_t at = first - ordered.begin();
    std::erase_if(ordered, inForm);
    ordered.insert(ordered.begin() + at, fields.begin(), fields.end());
}

void CollectStops(QWidget* container, std::vector<QWidget*>& stops) {
    std::vector<QWidget*> blocks;
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && (IsTabStop(widget) || HoldsTabStops(widget)))
            blocks.push_back(widget);
    }
    // The pages of a tab control lie on one another: they follow in the order of the tabs.
    if (auto* pages = qobject_cast<QStackedWidget*>(container)) {
        std::stable_sort(blocks.begin(), blocks.end(), [pages](QWidget* a, QWidget* b) {
            return pages->indexOf(a) < pages->indexOf(b);
        });
    } else {
        QList<QLabel*> labels;
        std::vector<QWidget*> controls;
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow()) continue;
            if (auto* label = qobject_cast<QLabel*>(child))
                labels << label;
            else
                controls.push_back(child);
        }
        const std::vector<FormColumn> form = FormColumns(controls, labels);
        blocks = InReadingOrder(std::move(blocks));
        ReadColumnByColumn(blocks, form);
    }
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
    // A group of options stands at its first option: its other options follow that one.
    std::vector<QWidget*> ordered;
    for (QWidget* stop : stops) {
        if (std::find(ordered.begin(), ordered.end(), stop) != ordered.end()) continue;
        auto* option = qobject_cast<QAbstractButton*>(stop);
        const QList<QAbstractButton*> group =
            option ? OptionGroup(option) : QList<QAbstractButton*>{};
        if (!group.contains(option)) {
            ordered.push_back(stop);
            continue;
        }
        for (QWidget* other : stops)
            if (group.contains(qobject_cast<QAbstractButton*>(other))) ordered.push_back(other);
    }
    return ordered;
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
