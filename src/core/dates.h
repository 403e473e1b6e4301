// Dates as the program keeps them:
//   display form  "dd/mm/yyyy" (masked fields show kNoDate when empty)
//   short form    "dd/mm/yy"
//   date key      "yyyymmdd", compares as text in date order
//   digit form    "ddmmyyyy", the step from a key back to the display form
// The conversions take characters by position and never fail: input in another form
// gives whatever characters stand at those positions.
#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace core {

// What an empty date field shows, the one spelling of it in the program.
inline constexpr QLatin1String kNoDate("__/__/____");

// Today as "dd/mm/yyyy", taken from the clock at start-up (SetTodayFromClock).
extern QString gToday;
// "__/__/" and the open year: the preset of the date fields.
extern QString gYearDateMask;
// "01/01/" and the open year.
extern QString gYearStartDate;
// "Gennaio" to "Dicembre" at 1 to 12; element 0 is empty.
extern const std::array<QString, 13> gMonthNames;

// Sets gToday from the program's clock (runtime::Now).
void SetTodayFromClock();
// Today as "dd/mm/yyyy" at this moment of the program's clock, for what records the day a thing
// was done: a session that began the day before keeps that day in gToday.
QString TodayNow();
// Sets gYear, gYearDateMask and gYearStartDate for the open year.
void SetOpenYear(const QString& year);
// The date a window presets: today when it falls in the open year, else the open year's
// preset gYearDateMask, for the day and the month to be typed.
QString TodayInOpenYear();

// The Gregorian calendar: every fourth year is a leap year, except the centuries not
// divisible by 400 (2000 and 2024 are, 2100 is not).
bool IsLeapYear(int year);
// The days of a month (1 to 12) of a year: 28 to 31.
int DaysInMonth(int year, int month);

QString DateToKey(const QString& date);          // "dd/mm/yyyy" -> "yyyymmdd"
// The same key written into `key` and answered as a view of it, without making a text (a
// test on many dates, such as a report's range).
QStringView DateToKeyView(const QString& date, std::array<QChar, 8>& key);
QString ShortDateToKey(const QString& date);     // "dd/mm/yy"   -> "yyyymmdd" (90..99: 19xx)
QString KeyToDateDigits(const QString& key);     // "yyyymmdd"   -> "ddmmyyyy"
QString FormatDateDigits(const QString& digits); // "ddmmyyyy"   -> "dd/mm/yyyy"
// "yyyymmdd" -> "dd/mm/yyyy": FormatDateDigits(KeyToDateDigits(key)), made in one step for
// the lines of the reports.
QString KeyToDate(const QString& key);
// KeyToDate appended to a line (a QString or a core::LineText), made in place for a key of
// eight characters: the day, the month and the year appended from the key itself (a date
// made first in a buffer of its own is read back before its characters are stored, a stall
// at every date of a report).
template <class Line>
void AppendKeyDate(Line& line, const QString& key) {
    if (key.size() != 8) {
        line.append(KeyToDate(key));
        return;
    }
    if constexpr (requires { line.reserve(qsizetype{}); }) line.reserve(line.size() + 10);
    const QStringView k(key);
    line.append(k.sliced(6, 2));
    line.append(QChar(u'/'));
    line.append(k.sliced(4, 2));
    line.append(QChar(u'/'));
    line.append(k.first(4));
}

// True for a text that holds no date: nothing, blanks, kNoDate, and the year preset
// gYearDateMask unless `yearPresetIsNoDate` is false (a window that takes the preset for a typed
// date).
bool IsNoDate(const QString& text, bool yearPresetIsNoDate = true);

// The validators of typed dates. An untouched field (kNoDate, "__/__/__") or one whose
// leading number is 0 is emptied in the caller's text. An invalid date beeps and shows
// "La data inserita non è valida" before returning false; a valid one returns true silently.
bool ValidateMaskedDate(QString& date);           // years 1900 to 2099
bool ValidateMaskedDateInYear(QString& date);     // the open year gYear only
bool ValidateMaskedDateUnbounded(QString& date);  // any four-digit year
// The test of ValidateMaskedDate alone, without beep or message.
bool IsValidMaskedDate(const QString& date);
// The same for the open year, for the saves that check again what a window checked.
bool IsValidMaskedDateInYear(const QString& date);

}  // namespace core
