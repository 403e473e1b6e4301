// Every date field of every window the registry opens, as one table: a whole date entered by
// Tab, Shift+Tab or a click, then day and month typed over it, gives that date in the year the
// field held; entered and left untouched, it stays whole. The date fields are found by their
// mask, so that a window's own masked date is met too.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "core/session.h"
#include "core/windows/date_field.h"
#include "main_window/window_registry.h"
#include "program_fixture.h"

namespace {

enum class Entry { Tab, ShiftTab, Click };

const char* EntryName(Entry entry) {
    switch (entry) {
        case Entry::Tab: return "Tab";
        case Entry::ShiftTab: return "Shift+Tab";
        case Entry::Click: return "click";
    }
    return "";
}

bool IsDateMasked(const QLineEdit* field) {
    return field->inputMask().startsWith(QLatin1String("99/99/9999"));
}

// Brings the field into view: the page of a tab control that holds it in front, and the field
// shown and enabled where the window keeps it hidden or disabled until a step of its own.
void BringIntoView(QWidget* field, QWidget* window) {
    for (QWidget* w = field; w && w != window; w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages->setCurrentWidget(w);
    }
    for (QWidget* w = field; w && w != window; w = w->parentWidget()) {
        if (w->isHidden()) w->show();
        if (!w->isEnabled()) w->setEnabled(true);
    }
}

// The place the focus comes into the field from: a button of the window, which has no leave
// step of its own, or, in a window without one, a list or another control.
QWidget* Elsewhere(QWidget* window, const QWidget* field) {
    const auto reachable = [&](const QWidget* w) {
        return w != field && w->isVisibleTo(window) && w->isEnabled() &&
               w->focusPolicy() != Qt::NoFocus;
    };
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (reachable(button)) return button;
    for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>())
        if (reachable(list)) return list;
    for (QWidget* other : window->findChildren<QWidget*>())
        if (reachable(other) && !other->focusProxy()) return other;
    return nullptr;
}

// What goes wrong in one field of `window`, one line a case.
QStringList DateFieldFaults(QWidget* window, QLineEdit* field, const QString& year) {
    const QString where = window->objectName() + QLatin1Char('.') + field->objectName();
    if (!qobject_cast<core::DateField*>(field))
        return {where + QStringLiteral(": a date mask outside the date field")};
    BringIntoView(field, window);
    QWidget* elsewhere = Elsewhere(window, field);
    if (!elsewhere) return {where + QStringLiteral(": no control to come from")};
    QStringList faults;
    const QString whole = QStringLiteral("15/06/") + year;
    for (const Entry entry : {Entry::Tab, Entry::ShiftTab, Entry::Click}) {
        for (const QString& typed : {QStringLiteral("3103"), QString()}) {
            elsewhere->setFocus(Qt::OtherFocusReason);
            field->setText(whole);
            switch (entry) {
                case Entry::Tab: field->setFocus(Qt::TabFocusReason); break;
                case Entry::ShiftTab: field->setFocus(Qt::BacktabFocusReason); break;
                case Entry::Click:
                    QTest::mouseClick(field, Qt::LeftButton, {},
                                      QPoint(field->width() - 6, field->height() / 2));
                    break;
            }
            const QString how = where + QLatin1Char(' ') + QString::fromLatin1(EntryName(entry)) +
                                QStringLiteral(" \"") + typed + QStringLiteral("\": ");
            if (!field->hasFocus()) {
                faults << how + QStringLiteral("not entered");
                continue;
            }
            QTest::keyClicks(field, typed);
            const QString wanted = typed.isEmpty() ? whole : QStringLiteral("31/03/") + year;
            if (field->text() != wanted) faults << how + field->text() + QStringLiteral(" instead of ") + wanted;
        }
    }
    elsewhere->setFocus(Qt::OtherFocusReason);
    return faults;
}

class DateFieldsTest : public ProgramTest {};

TEST_F(DateFieldsTest, DayAndMonthTypedOverAWholeDateKeepItsYearInEveryDateFieldOfEveryWindow) {
    const QStringList names = main_window::RegisteredWindowNames();
    ASSERT_GT(names.size(), 100);
    QStringList faults;
    QStringList seen;
    for (const QString& name : names) {
        // The company choice closes the company in use, and shows no date.
        if (name == QLatin1String("SCELTA")) continue;
        const QString fault = VisitRegisteredWindow(name, messages, [&](QWidget& window) {
            for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
                if (!IsDateMasked(field)) continue;
                seen << name + QLatin1Char('.') + field->objectName();
                faults << DateFieldFaults(&window, field, data.year());
            }
        });
        if (!fault.isEmpty()) faults << fault;
    }
    // The fields the walks met losing the year: the payment date, the deadline proposed after
    // a partial collection, the revision's first date and its registration date, the account
    // card's last date, the general summary's first date, the withholding entry's date; and
    // the supplier's birth date, once a field that took its mask only on entry.
    for (const char* field : {"REGPF.text2", "REGSCA2.Text5", "ANN.text1", "MCFA2.text1",
                              "STASCHE.text3", "riep2.text1", "REGRA.text1", "regforn.text201",
                              "varforn.text201"})
        EXPECT_TRUE(seen.contains(QLatin1String(field))) << field;
    EXPECT_GT(seen.size(), 30);
    EXPECT_TRUE(faults.empty()) << faults.join('\n').toStdString();
}

}  // namespace
