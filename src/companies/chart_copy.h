// The copy of the chart of accounts of the company and year in use into a year of another
// company whose chart has not been started.
#pragma once

#include <QString>

namespace companies {

// A target year qualifies while its counter "conto" is at most this: the value a new
// company starts with.
inline constexpr int kUnstartedChartCounter = 50;

struct ChartCopyChoice {
    bool chart = true;      // "Piano dei conti": masters and accounts
    bool customers = true;  // "Clienti"
    bool suppliers = true;  // "Fornitori"
};

enum class ChartCopyResult {
    Copied,     // entries copied, the target's "conto" set to the company in use's
    NotAsked,   // "Piano dei conti" not ticked: nothing copied
    Missing,    // the target year is not listed (ProbeYear, other_companies.h): nothing done
    Refused,    // the target's chart is started ("conto" above 50): nothing copied
    Failed,     // the target's counters could not be read (reported): nothing copied
};

// Copies the chart of the session's "pc" into the chart of `year` of the company `code`. Entries
// whose id the target already holds are left out.
ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice);

}  // namespace companies
