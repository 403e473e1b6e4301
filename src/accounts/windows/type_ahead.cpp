#include "accounts/windows/type_ahead.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/records/company_year_records.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"

namespace accounts {

bool AutoCompleteOn() { return core::store::SessionParameters().autoComplete == 1; }

namespace {

void ShowTyped(QLineEdit& field, const QString& typed) {
    field.setText(typed);
    field.setCursorPosition(typed.size());
}

// Where the selection starts, or the caret when nothing is selected.
int SelStart(const QLineEdit& field) {
    return field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
}

}  // namespace

void DescriptionTypeAhead(QLineEdit& field, int& keyCode, const MatchSet& wanted) {
    if (!AutoCompleteOn() || wanted.IsEmpty() || field.isReadOnly()) return;
    QString typed = field.text();
    // A selection that runs to the end of the text (the completed tail) is no part of what was
    // typed: a character goes on from the text before it, so that the letter the completion
    // already shows keeps the completion. Backspace, Tab and Enter leave such a selection to
    // the field (Backspace drops the tail, Tab and Enter keep the completed description).
    if (field.hasSelectedText() && field.selectionEnd() == typed.size() && keyCode > 0 &&
        keyCode != 8 && keyCode != 9 && keyCode != 13)
        typed.truncate(field.selectionStart());
    else if (SelStart(field) < typed.size())
        return;

    if (keyCode == 8) {
        if (!typed.isEmpty()) {
            typed.chop(1);
            ShowTyped(field, typed);
            keyCode = 0;
            return;
        }
    } else if (keyCode == 9 || keyCode == 13) {
        return;
    } else if (keyCode > 0) {
        const char32_t code = static_cast<char32_t>(keyCode);
        typed += QString::fromUcs4(&code, 1);
        keyCode = 0;
    } else {
        return;
    }

    if (typed.size() < 3) {
        ShowTyped(field, typed);
        return;
    }
    using core::ChartEntryRecord;
    const auto exact =
        core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, typed);
    if (exact && wanted.Matches(exact->entryType)) {
        ShowTyped(field, typed);
        return;
    }
    // The first description of a wanted type that begins with the typed text: only the
    // descriptions from the typed text to the last that begins with it are read.
    const QString typedUpper = typed.toUpper();
    QString completed;
    core::store::ForEachInRange<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex, core::store::KeyRange::Prefix(typed),
        [&](const ChartEntryRecord& entry) {
            if (!wanted.Matches(entry.entryType)) return true;
            if (entry.description.left(typed.size()).toUpper() != typedUpper) return true;
            completed = entry.description;
            return false;
        });
    if (completed.isEmpty()) {
        ShowTyped(field, typed);
        return;
    }
    field.setText(completed);
    field.setSelection(typed.size(), 50);
}

int TypeAheadKeyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
    const QString text = event.text();
    if (text.isEmpty()) return -1;
    const QList<uint> codes = text.toUcs4();
    if (codes.size() != 1) return -1;
    const uint code = codes.first();
    if (code < 0x20 || code == 0x7f) return -1;
    return static_cast<int>(code);
}

namespace {

class TypeAheadFilter : public QObject {
public:
    TypeAheadFilter(QLineEdit* field, TypeAheadOptions options)
        : QObject(field), field_(field), options_(std::move(options)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != field_ || event->type() != QEvent::KeyPress) return false;
        int code = TypeAheadKeyCode(*static_cast<QKeyEvent*>(event));
        if (code == 27 && options_.escape) {
            options_.escape();
            return true;
        }
        if (code == 13 && options_.enter) options_.enter();
        if (code < 0 || code == 27) return false;
        DescriptionTypeAhead(*field_, code, options_.matchSet ? options_.matchSet() : MatchSet::None());
        return code == 0;
    }

private:
    QLineEdit* field_;
    TypeAheadOptions options_;
};

}  // namespace

QObject* InstallDescriptionTypeAhead(QLineEdit* field, TypeAheadOptions options) {
    auto* filter = new TypeAheadFilter(field, std::move(options));
    field->installEventFilter(filter);
    return filter;
}

}  // namespace accounts
