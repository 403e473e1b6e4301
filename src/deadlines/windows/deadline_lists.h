// The read of the deadline lists of the browser VISSCA and the change list VARSCA: the
// deadlines of one side from a due date on, each with its party's name, in one read snapshot of
// the side's archive and the chart.
//
//   const bool whole = ReadDeadlineList(side, fromKey, [&](const Deadline& d, bool atKey,
//                                                           const QString& partyName) { ...; });
//   if (!whole) List1->clear();   // told: the archive could not be read
#pragma once

#include <QString>
#include <functional>

#include "deadlines/deadline_access.h"

namespace deadlines {

// Hands `visit` the side's deadlines in due-date order from `fromKey` on (the first due
// exactly on it with atKey true, as ScanDeadlines reads them), each with the chart's name of
// its party ("" for a party the chart lacks), until it answers false. True when the list was
// read; false when a deadline or a party's name could not be read (another workstation's save
// holding the archive past the bound, a disk error): told once the snapshot is over, as the
// status check tells it (operation 5, the side's archive at 24037 or the chart at 24038), and
// what was handed over is no list to show.
bool ReadDeadlineList(DeadlineSide side, const QString& fromKey,
                      const std::function<bool(const Deadline& deadline, bool atKey,
                                               const QString& partyName)>& visit);

}  // namespace deadlines
