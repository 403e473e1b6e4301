// The test programs of the windows: the data library reports through the message window, as
// the program's start-up sets it.
#include "core/windows/message_reporter.h"
#include "support/test_seams.h"

void StartTestSeams() { core::InstallMessageWindowReporter(); }
