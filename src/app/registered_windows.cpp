/*
 * Chains the registration functions of the subsystems behind a single entry point. main() runs it
 * once the style, the toolkit's texts and the message reporter are in place, and before
 * core::Main, whose callback makes the main window and runs its formLoad. It holds no state and
 * hands back no result.
 */
#include "app/registered_windows.h"

#include "account_reports/windows/registered_windows.h"
#include "accounts/windows/registered_windows.h"
#include "bank_cash/windows/registered_windows.h"
#include "companies/windows/company_choice_window.h"
#include "companies/windows/registered_windows.h"
#include "deadlines/windows/registered_windows.h"
#include "documents/windows/registered_windows.h"
#include "fixed_assets/windows/registered_windows.h"
#include "main_window/registered_windows.h"
#include "maintenance/windows/registered_windows.h"
#include "organiser/windows/registered_windows.h"
#include "party_prints/windows/registered_windows.h"
#include "receipts_payments/windows/registered_windows.h"
#include "vat_codes/windows/registered_windows.h"
#include "vat_communication/windows/registered_windows.h"
#include "vat_registers/windows/registered_windows.h"
#include "vat_settlement/windows/registered_windows.h"
#include "withholding_tax/windows/registered_windows.h"

namespace app {

// A new subsystem takes two edits here, its include and its call. Nearly all these functions are
// named RegisterWindows, so the namespace alone tells which one is meant.
void RegisterAllWindows() {
    main_window::RegisterWindows();
    companies::RegisterCompanyChoice();
    companies::RegisterWindows();
    vat_codes::RegisterWindows();
    vat_registers::RegisterWindows();
    vat_settlement::RegisterWindows();
    accounts::RegisterWindows();
    deadlines::RegisterWindows();
    documents::RegisterWindows();
    bank_cash::RegisterWindows();
    fixed_assets::RegisterWindows();
    maintenance::RegisterWindows();
    organiser::RegisterWindows();
    vat_communication::RegisterWindows();
    receipts_payments::RegisterWindows();
    account_reports::RegisterWindows();
    withholding_tax::RegisterWindows();
    party_prints::RegisterWindows();
}

}  // namespace app
