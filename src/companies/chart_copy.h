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
    Copied,    // entries copied, the target's "conto" set to the company in use's
    NotAsked,  // "Piano dei conti" not ticked: nothing copied
    Missing,   // the target year is not listed (ProbeYear, other_companies.h): nothing done
    Refused,   // the target's chart is started ("conto" above 50): nothing copied
    Failed,    // a read (the probe of the target year too), a write or the commit failed,
               // or another workstation held the target's year or "conto" past the wait
               // (told): nothing copied
};

// Copies the chart of the session's "pc" into the chart of `year` of the company `code`. Entries
// whose id the target already holds are left out. The entries and the target's "conto" are
// written in one batch over the target's "pc" and "pr", under the record lock of that
// "conto" (taken first, waited for as a save waits): the copy is whole on disk or absent,
// under a failure or a kill at any instant, and what went wrong is told after the batch.
ChartCopyResult CopyChartTo(const QString& code, const QString& year, const ChartCopyChoice& choice);

}  // namespace companies
