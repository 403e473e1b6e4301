// The reporter of the data library (core/reporter.h) that shows its messages in the message
// window: the program installs it at start-up, and so does every test program of the windows.
#pragma once

namespace core {

// Messages go to ShowMessage, the beep's sound to the desktop's bell, the hourglass to the
// application's pointer.
void InstallMessageWindowReporter();

}  // namespace core
