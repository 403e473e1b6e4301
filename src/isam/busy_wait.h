// How a connection of the library waits for another process that holds its database.
//
// Every connection waits through one busy handler that reads the library's wait
// (isam::BusyWait(), settable while connections are open): it sleeps in short steps at first,
// then longer ones, and gives up (SQLITE_BUSY, answered as kBusy) once the wait has passed
// since the first step, or once the thread's isam::WaitBudget is spent when that comes first
// (what it sleeps is spent from that budget).
#pragma once

#include <sqlite3.h>

#include <functional>

namespace isam::detail {

// Makes `db` wait as every call waits, or (wait false) give up at once.
void WaitWhenBusy(sqlite3* db, bool wait);

// The pause, in milliseconds, before the next try of a wait that has tried `count` times:
// short steps at first, then longer ones, as every wait of the library steps them.
int BusyPause(int count);

// Runs `attempt` again while it answers kBusy, pausing as the library's waits do, until what
// this thread may wait (WaitLeft()) has passed since the first try; the pauses are spent from
// the thread's WaitBudget. The last attempt's answer.
int RetryWhileBusy(const std::function<int()>& attempt);

}  // namespace isam::detail
