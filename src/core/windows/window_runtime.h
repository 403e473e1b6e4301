// The windows' seam, replaceable in tests: modal windows. The clock, the program's folder,
// ending the program and the one beep (runtime::Beep) are in core/runtime.h, included here.
#pragma once

#include <functional>

#include "core/runtime.h"

class QDialog;

namespace core {

namespace runtime {

// Every modal window of the program is shown through ShowModal. The program's version
// calls exec(); a test installs a handler that receives the loaded dialog, acts on it
// (reads labels, fills fields, clicks buttons) and returns. The answer is the dialog's
// result() once the handler or exec() returns. A file dialog of Qt's is made readable
// first (file_dialog.h). Afterwards the window that was active before it (the main window,
// or the window that asked a message) is active again, also when the modal window closed
// itself.
using ModalHandler = std::function<void(QDialog&)>;
int ShowModal(QDialog& dialog);
// Installs a handler (empty: back to exec()) and answers the one it replaces, so that a
// scoped handler can put the previous one back.
ModalHandler SetModalHandler(ModalHandler handler);

}  // namespace runtime

}  // namespace core
