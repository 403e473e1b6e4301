// The calendar of the agenda in Italian: months "Gennaio" to "Dicembre", the week from
// Sunday with the initials "D L M M G V S".
#pragma once

#include <QString>

class QCalendarWidget;

namespace organiser {

// "Gennaio 2024".
QString MonthCaption(int month, int year);

void ItalianCalendarLook(QCalendarWidget& calendar);

}  // namespace organiser
