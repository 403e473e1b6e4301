// The windows of the document registration, registered by name with the main window.
#pragma once

namespace documents {

// "MCFA" purchase invoice, "mcfv" sales invoice, "MCCA" supplier credit note.
void RegisterWindows();

}  // namespace documents
