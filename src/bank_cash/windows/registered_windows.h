// The windows of the bank and cash, registered by name with the main window's dispatch.
#pragma once

namespace bank_cash {

// REGMOVCC, REGMVCC2, VISMOVCC, STAMOVCC, REGCC, VISCC, VARCC, ANNCC (modal), SITCC,
// VISMOVCA, STAMOVCA and ANNMOVCA (modal).
void RegisterWindows();

}  // namespace bank_cash
