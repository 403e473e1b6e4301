// The program's version in the counters of the company and year just chosen: the record
// "versione" of "pr", written at every choice. Nothing in the program reads it back.
#pragma once

#include <QString>

namespace companies {

// Stores `version` as the text of "versione" (count 0) on the session's "pr" in one batch; answers
// the status. A failure is not told to the user, and leaves the record
// as it was.
int StoreProgramVersion(const QString& version);

}  // namespace companies
