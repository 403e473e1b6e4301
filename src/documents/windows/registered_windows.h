// The windows of the document registration, registered by name with the main window.
#pragma once

namespace documents {

// Every member of the document-entry family by its window name (the registrations "MCFA",
// "mcfv", "MCCA", "mccv", "MCFAW", "mcfvw"; the revisions "MCFA2", "MCCA2", "MCFAW2", "mcfv2",
// "mccv2", "mcfv2w", shown modally with the registration to revise, registration_to_revise.h),
// and "VARPROT", the protocol renumbering.
void RegisterWindows();

}  // namespace documents
