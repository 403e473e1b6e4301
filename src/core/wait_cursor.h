// The hourglass pointer for exactly one scope, shown through the installed reporter
// (core/reporter.h).
#pragma once

namespace core {

// The hourglass pointer from construction to the end of the scope (or to End(), whichever
// comes first), however the scope is left:
//   {
//       WaitCursor hourglass;
//       if (!Validate()) return;        // the pointer comes back here too
//       ...
//   }
// End() gives the pointer back early, e.g. before a message box; the destructor then does
// nothing more.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void End();

private:
    bool active_ = true;
};

}  // namespace core
