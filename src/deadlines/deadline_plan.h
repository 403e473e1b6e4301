// The deadlines of one document as its party's payment term makes them: how the document
// total splits into instalments and on which days they fall due. Pure computation on a term
// record, an amount and a date key; no archive is touched.
//
//   DeadlinePlan plan = PlanDeadlines(term, Currency::FromDouble(1000), "20120315");
//   // plan.kind "rb"; plan.deadlines: 20120430 333.34, 20120531 333.33, 20120630 333.33
//
// The rules, in the terms of PaymentTermRecord:
// - A term whose kind is "" (a description only) makes no deadline.
// - A negative amount makes one deadline of kind "rd" for the whole amount, due on the
//   document date, whatever the term says; so does a term of 0 instalments ("a vista").
// - 1 to 4 instalments: the amount divided by their number, to the nearest ten-thousandth
//   (ties to even), then down to the cent, is each instalment; the first instalment takes
//   the remainder, so that the instalments add up exactly to the amount. Zero instalments
//   (0.03 in 4: 0.03, 0, 0, 0) are kept.
// - Due dates: the first falls intervalMonths months after the document's month, the next
//   ones a month apart; in each month, in this order: "Salta mese Agosto" moves August to
//   September; the day rule sets the day ("fine mese" the last day, "al 10/15/20" that day,
//   moving on a month when the carried day is past it); "Agosto a fine mese" puts August on
//   the 31st; "Agosto e Dicembre al 15 successivo" moves August to 15 September and December
//   to 15 January. The day so reached carries to the next instalment; the written date
//   takes the month's length (leap years by the Gregorian rule).
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/records/deadline_records.h"
#include "platform/currency.h"

namespace deadlines {

struct PlannedDeadline {
    QString dueDate;  // yyyymmdd
    platform::Currency amount;
    friend bool operator==(const PlannedDeadline&, const PlannedDeadline&) = default;
};

struct DeadlinePlan {
    QString kind;                           // "rd" or "rb" ("" when nothing is planned)
    std::vector<PlannedDeadline> deadlines; // in instalment order; empty: no deadline
    bool single = false;  // one deadline for the whole amount on the document date
};

// The instalments 1 to 4 of an amount split into `count` (1 to 4); those above `count` are 0.
std::array<platform::Currency, 4> SplitInstalments(platform::Currency amount, int count);

// The due dates (yyyymmdd) of `count` instalments (1 to 4) of a document dated `documentDate`
// (yyyymmdd) under the term's interval, day rule and August and December rules.
std::vector<QString> InstalmentDueDates(const core::PaymentTermRecord& term, int count,
                                        const QString& documentDate);

DeadlinePlan PlanDeadlines(const core::PaymentTermRecord& term, platform::Currency amount,
                           const QString& documentDate);

}  // namespace deadlines
