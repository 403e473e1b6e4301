/*
 * Rearranges dates between the display, short, key and digit forms by character position, and
 * checks typed dates against the calendar and a year rule. The current day and the open year's
 * presets are shared globals, so SetTodayFromClock and SetOpenYear have to run before
 * TodayInOpenYear or the open-year check can give a useful answer. The checks all end in
 * DateIsValid; some add a beep and a message.
 */
#include "core/dates.h"

#include <algorithm>

#include "core/reporter.h"
#include "core/runtime.h"
#include "core/session.h"

namespace core {

QString gToday;
QString gYearDateMask;
QString gYearStartDate;
const std::array<QString, 13> gMonthNames = {
    QString(),          QStringLiteral("Gennaio"),  QStringLiteral("Febbraio"),
    QStringLiteral("Marzo"),    QStringLiteral("Aprile"),   QStringLiteral("Maggio"),
    QStringLiteral("Giugno"),   QStringLiteral("Luglio"),   QStringLiteral("Agosto"),
    QStringLiteral("Settembre"), QStringLiteral("Ottobre"), QStringLiteral("Novembre"),
    QStringLiteral("Dicembre")};

void SetTodayFromClock() { gToday = TodayNow(); }

QString TodayNow() { return runtime::Now().date().toString(QStringLiteral("dd/MM/yyyy")); }

void SetOpenYear(const QString& year) {
    gYear = year;
    gYearDateMask = QStringLiteral("__/__/") + year;
    gYearStartDate = QStringLiteral("01/01/") + year;
}

QString TodayInOpenYear() {
    // Position 6 starts the year in both texts: "15/03/2024" and "__/__/2024" both give "2024".
    return gToday.mid(6) == gYearDateMask.mid(6) ? gToday : gYearDateMask;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    // A month outside 1 to 12 gives 31 instead of reading past the table.
    return month >= 1 && month <= 12 ? kDays[month - 1] : 31;
}

// The view points into `key`, so it is good only while the caller's array lives and is not
// refilled. The parts are at most 4 + 2 + 2 characters, which fits the array; a shorter text gives
// a shorter view. "05/03/2024" becomes "20240305".
QStringView DateToKeyView(const QString& date, std::array<QChar, 8>& key) {
    const QStringView d(date);
    QChar* end = key.data();
    for (const QStringView part : {d.right(4), d.mid(3, 2), d.left(2)})
        end = std::copy(part.begin(), part.end(), end);
    return QStringView(key.data(), end);
}

QString DateToKey(const QString& date) {
    std::array<QChar, 8> key;
    return DateToKeyView(date, key).toString();
}

QString ShortDateToKey(const QString& date) {
    const QString year = date.right(2);
    // "05/03/95" gives "19950305", while "05/03/24" gives "20240305".
    const QString century = year.toInt() >= 90 ? QStringLiteral("19") : QStringLiteral("20");
    return century + year + date.mid(3, 2) + date.left(2);
}

QString KeyToDateDigits(const QString& key) { return key.right(2) + key.mid(4, 2) + key.left(4); }

QString FormatDateDigits(const QString& digits) {
    return digits.left(2) + '/' + digits.mid(2, 2) + '/' + digits.right(4);
}

QString KeyToDate(const QString& key) {
    // AppendKeyDate hands keys of other lengths back to this function, so without this test the
    // two would call each other endlessly.
    if (key.size() != 8) return FormatDateDigits(KeyToDateDigits(key));
    QString date;
    AppendKeyDate(date, key);
    return date;
}

bool IsNoDate(const QString& text, bool yearPresetIsNoDate) {
    return text.trimmed().isEmpty() || text == kNoDate ||
           (yearPresetIsNoDate && text == gYearDateMask);
}

namespace {

enum class YearRule { Range1900To2099, OpenYear, Any };

// The number made of the leading digits of the text; 0 when it starts with no digit.
int LeadingNumber(const QString& text) {
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit()) break;
        value = value * 10 + c.digitValue();
        // Stopping here keeps a long run of digits from overflowing the int.
        if (value > 100000) break;
    }
    return value;
}

// The number written in text[from, from + length), or -1 when any of those is not a digit.
int DigitsAt(const QString& text, int from, int length) {
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        const QChar c = text.at(i);
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

bool DateIsValid(QString& date, YearRule rule) {
    // "00/05/2024" has the leading number 0 and is emptied like an untouched field. The emptied
    // text then fails the length test below, so no date at all counts as invalid.
    if (date == QStringLiteral("__/__/__") || date == core::kNoDate ||
        LeadingNumber(date) == 0)
        date.clear();
    // The length is settled first because DigitsAt reads fixed positions without checking them.
    if (date.size() != 10 || date.contains('_')) return false;
    const int day = DigitsAt(date, 0, 2);
    const int month = DigitsAt(date, 3, 2);
    const int year = DigitsAt(date, 6, 4);
    // DigitsAt's -1 fails these tests too. 29/02/2023 is refused because that February has 28
    // days; 29/02/2024 passes.
    if (month < 1 || month > 12 || year < 0 || day < 1 || day > DaysInMonth(year, month))
        return false;
    switch (rule) {
        case YearRule::Range1900To2099: return year >= 1900 && year <= 2099;
        case YearRule::OpenYear: return year == gYear.toInt();
        case YearRule::Any: return true;
    }
    return false;
}

bool Validate(QString& date, YearRule rule) {
    if (DateIsValid(date, rule)) return true;
    runtime::Beep();
    Report(QStringLiteral("La data inserita non è valida"), kStyleExclamation,
           QStringLiteral("Errore"));
    return false;
}

}  // namespace

bool ValidateMaskedDate(QString& date) { return Validate(date, YearRule::Range1900To2099); }
bool ValidateMaskedDateInYear(QString& date) { return Validate(date, YearRule::OpenYear); }
bool ValidateMaskedDateUnbounded(QString& date) { return Validate(date, YearRule::Any); }

bool IsValidMaskedDate(const QString& date) {
    // DateIsValid may empty its argument, so it works on a copy and the caller's text stays.
    QString copy = date;
    return DateIsValid(copy, YearRule::Range1900To2099);
}

bool IsValidMaskedDateInYear(const QString& date) {
    QString copy = date;
    return DateIsValid(copy, YearRule::OpenYear);
}

}  // namespace core
