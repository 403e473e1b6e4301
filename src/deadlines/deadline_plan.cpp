/*
 * Turns a payment term, an amount and a document date into a list of dated deadlines.
 * PlanDeadlines first settles whether there is nothing to plan, one deadline for the whole amount,
 * or one to four instalments; in the last case amounts and dates are computed separately and
 * joined by index. Dates are worked on as year, month and day numbers and written back as keys.
 */
#include "deadlines/deadline_plan.h"

#include <algorithm>

#include "core/dates.h"

namespace deadlines {

using platform::Currency;

namespace {

// A code, not a day number: it gives 31 in March and 28 or 29 in February.
constexpr int kLastDayOfMonth = 30;            // day rule "fine mese"
constexpr int kAugustAtMonthEnd = 1;           // "Agosto a fine mese"
constexpr int kAugustDecemberToNext15th = 2;   // "Agosto e Dicembre al 15 successivo"

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

DateParts SplitKey(const QString& key) {
    return {key.left(4).toInt(), key.mid(4, 2).toInt(), key.mid(6, 2).toInt()};
}

QString Key(int year, int month, int day) {
    return QStringLiteral("%1%2%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

void NextMonth(DateParts& date) {
    if (++date.month > 12) {
        date.month = 1;
        ++date.year;
    }
}

bool IsInstalmentCount(int count) { return count >= 1 && count <= 4; }

}  // namespace

std::array<platform::Currency, 4> SplitInstalments(platform::Currency amount, int count) {
    std::array<platform::Currency, 4> parts{};
    if (!IsInstalmentCount(count)) {
        parts[0] = amount;
        return parts;
    }
    // For 100.00 in 3, 33.3333 becomes 33.33, and the first part then takes the missing 0.01:
    // 33.34, 33.33, 33.33.
    const platform::Currency each = amount.DividedBy(count).FloorToCent();
    for (int i = 0; i < count; ++i) parts[i] = each;
    parts[0] += amount - each.Times(count);
    return parts;
}

std::vector<QString> InstalmentDueDates(const core::PaymentTermRecord& term, int count,
                                        const QString& documentDate) {
    DateParts date = SplitKey(documentDate);
    date.month += term.intervalMonths;
    while (date.month > 12) {
        date.month -= 12;
        ++date.year;
    }
    std::vector<QString> dueDates;
    for (int i = 0; i < count; ++i) {
        if (term.skipAugust == 1 && date.month == 8) date.month = 9;
        if (term.dayRule == kLastDayOfMonth) {
            date.day = core::DaysInMonth(date.year, date.month);
        } else if (term.dayRule == 10 || term.dayRule == 15 || term.dayRule == 20) {
            // With rule 10, 15 April moves to 10 May; the next pass starts from 10 June, which is
            // not past the rule, so it stays in June.
            if (date.day > term.dayRule) NextMonth(date);
            date.day = term.dayRule;
        }
        if (date.month == 8 && term.augustDecemberRule == kAugustAtMonthEnd) date.day = 31;
        if (term.augustDecemberRule == kAugustDecemberToNext15th) {
            if (date.month == 8) {
                date.month = 9;
                date.day = 15;
            }
            if (date.month == 12) {
                date.month = 1;
                ++date.year;
                date.day = 15;
            }
        }
        // The written day keeps to the month's length; the carried day stays as reached.
        dueDates.push_back(
            Key(date.year, date.month, std::min(date.day, core::DaysInMonth(date.year, date.month))));
        // The unshortened day is carried: with no day rule, a 31 written as 28 February 2013 is
        // followed by 31 March.
        NextMonth(date);
    }
    return dueDates;
}

DeadlinePlan PlanDeadlines(const core::PaymentTermRecord& term, platform::Currency amount,
                           const QString& documentDate) {
    DeadlinePlan plan;
    if (term.kind.isEmpty()) return plan;
    plan.kind = term.kind;
    int count = term.instalments;
    // A count of 0 sends a negative amount to the single-deadline branch. The empty-kind test
    // above comes first, so a description-only term yields nothing even then.
    if (amount < platform::Currency()) {
        count = 0;
        plan.kind = QStringLiteral("rd");
    }
    if (!IsInstalmentCount(count)) {
        plan.single = true;
        const DateParts date = SplitKey(documentDate);
        plan.deadlines.push_back({Key(date.year, date.month, date.day), amount});
        return plan;
    }
    // The count is 1 to 4 from here on, so the indexes below stay inside both lists.
    const std::array<platform::Currency, 4> parts = SplitInstalments(amount, count);
    const std::vector<QString> dueDates = InstalmentDueDates(term, count, documentDate);
    for (int i = 0; i < count; ++i) plan.deadlines.push_back({dueDates[i], parts[i]});
    return plan;
}

}  // namespace deadlines
