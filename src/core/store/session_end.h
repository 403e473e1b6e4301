// The end of the session at the program's exit: the close of the archives that stay open for
// the session, and the note of the company in use that the next start reads.
#pragma once

namespace core::store {

// Closes "dataz", "civa", "ct", "pc" and "pr", each checked at its own close position, then
// writes the name of the company in use into the file "www" of the data directory. False when
// "www" could not be written.
bool CloseSessionArchives();

}  // namespace core::store
