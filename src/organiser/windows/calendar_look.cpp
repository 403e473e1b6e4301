/*
 * Gives a calendar an Italian look and replaces its navigation bar with one whose caption
 * MonthCaption writes. The buttons turn the calendar's page, and the page change in turn rewrites
 * the caption, so the caption follows the calendar however its page was changed.
 */
#include "organiser/windows/calendar_look.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QToolButton>

namespace organiser {

namespace {
const char* const kMonths[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                               "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
}  // namespace

QString MonthCaption(int month, int year) {
    // The month must be 1 to 12, as it indexes the table directly: 3 and 2024 give entry 2, "Marzo
    // 2024".
    return QString::fromLatin1(kMonths[month - 1]) + QLatin1Char(' ') + QString::number(year);
}

// The toolkit's navigation bar writes the locale's lower-case month names, so the calendar
// gets a bar of its own: the month shown between the buttons to the previous and next month.
void ItalianCalendarLook(QCalendarWidget& calendar) {
    calendar.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calendar.setFirstDayOfWeek(Qt::Sunday);
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar.setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    calendar.setGridVisible(true);
    calendar.setNavigationBarVisible(false);

    auto* bar = new QWidget(&calendar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    auto* previous = new QToolButton(bar);
    previous->setObjectName(QStringLiteral("previousMonth"));
    previous->setArrowType(Qt::LeftArrow);
    previous->setAutoRaise(true);
    auto* caption = new QLabel(bar);
    caption->setObjectName(QStringLiteral("monthCaption"));
    caption->setAlignment(Qt::AlignCenter);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* next = new QToolButton(bar);
    next->setObjectName(QStringLiteral("nextMonth"));
    next->setArrowType(Qt::RightArrow);
    next->setAutoRaise(true);
    row->addWidget(previous);
    row->addWidget(caption, 1);
    row->addWidget(next);
    // Index 0 puts the bar above the calendar's own view; with a layout of another kind the bar
    // would not be placed.
    if (auto* layout = qobject_cast<QBoxLayout*>(calendar.layout())) layout->insertWidget(0, bar);

    const auto show = [&calendar, caption] {
        caption->setText(MonthCaption(calendar.monthShown(), calendar.yearShown()));
    };
    // currentPageChanged tells later changes, so the caption needs this first call.
    show();
    QObject::connect(&calendar, &QCalendarWidget::currentPageChanged, caption, show);
    // These slots turn the page without touching the selected date, so browsing the months loads
    // no other day.
    QObject::connect(previous, &QToolButton::clicked, &calendar, &QCalendarWidget::showPreviousMonth);
    QObject::connect(next, &QToolButton::clicked, &calendar, &QCalendarWidget::showNextMonth);
}

}  // namespace organiser
