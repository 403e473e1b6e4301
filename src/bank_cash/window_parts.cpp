/*
 * Builds the date fields and account boxes of the bank and cash windows. A date field carries an
 * event filter that applies its DateFieldRules as the focus comes and goes; an account box holds
 * each id as item data, put there by FillAccountCombo and found again from the text by
 * ChosenAccountId.
 */
#include "bank_cash/window_parts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "core/date_field.h"
#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/field_focus.h"
#include "core/window_controls.h"
#include "core/window_input.h"
#include "platform/masked_edit.h"

namespace bank {

namespace {

// A child of the field it watches, so it is destroyed with it and needs no other owner. It answers
// false throughout, leaving the field to handle its focus events as usual.
class DateFieldFilter : public QObject {
public:
    DateFieldFilter(platform::MaskedEdit* field, DateFieldRules rules)
        : QObject(field), field_(field), rules_(std::move(rules)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (core::IsWindowSwitch(event)) return false;
        if (event->type() == QEvent::FocusOut && !core::IsFieldLeft(field_, event)) return false;
        if (event->type() == QEvent::FocusIn && rules_.presetOnFocus) {
            field_->setText(core::gYearDateMask);
            // Deferred because the field handles the focus event after this filter and may move
            // the caret itself. With the field as context, the call is dropped if the field is
            // gone by then.
            QTimer::singleShot(0, field_, [field = field_] { field->setCursorPosition(0); });
        } else if (event->type() == QEvent::FocusOut) {
            // The fill-in comes before focusLost, so that the callback reads the final date. A
            // partly typed date matches neither empty form and stays as it is.
            if (ShowsNoDate(field_->text()))
                field_->setText(rules_.emptyValue ? rules_.emptyValue() : core::gToday);
            if (rules_.focusLost) rules_.focusLost();
        }
        return false;
    }

private:
    platform::MaskedEdit* field_;
    DateFieldRules rules_;
};

}  // namespace

bool ShowsNoDate(const QString& text) {
    return text == core::gYearDateMask || text == core::kNoDate;
}

platform::MaskedEdit* MakeDateField(QWidget* parent, const QString& name, int left, int top,
                                    int width, DateFieldRules rules) {
    auto* field = core::Place(new platform::MaskedEdit(parent), name, left, top, width, 315);
    field->setMask(QString::fromLatin1(core::kDateMask));
    field->setFont(core::FieldFont());
    field->installEventFilter(new DateFieldFilter(field, std::move(rules)));
    core::InstallEditPopup(field);
    return field;
}

QComboBox* MakeAccountCombo(QWidget* parent, const QString& name, bool editable, int left, int top,
                            int width) {
    auto* combo = core::Place(new QComboBox(parent), name, left, top, width, 315);
    combo->setFont(core::FieldFont());
    combo->setEditable(editable);
    // Otherwise Enter in an editable box would add the typed text as a new entry, one without an
    // account id.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    return combo;
}

void FillAccountCombo(QComboBox* combo, const std::vector<BankAccountEntry>& accounts) {
    combo->clear();
    for (const BankAccountEntry& account : accounts)
        combo->addItem(account.description, account.id);
    // Qt selects the first entry added to an empty box; this undoes it, so that no account counts
    // as chosen until the user picks one.
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->setEditText(QString());
}

// Goes by the text and not by the current index, because in an editable box the typed text may
// differ from the entry last selected. With equal descriptions the first entry wins.
QString ChosenAccountId(const QComboBox* combo) {
    const QString text = combo->currentText();
    if (text.isEmpty()) return {};
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index < 0 ? QString() : combo->itemData(index).toString();
}


// Queued so that a focus change under way finishes first; set at once, the focus could be taken
// away again by that change.
void FocusBackTo(QWidget* field) {
    QMetaObject::invokeMethod(
        field, [field] { field->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

}  // namespace bank
