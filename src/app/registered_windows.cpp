#include "app/registered_windows.h"

#include "account_reports/registered_windows.h"
#include "accounts/registered_windows.h"
#include "bank_cash/registered_windows.h"
#include "companies/company_choice.h"
#include "companies/registered_windows.h"
#include "deadlines/registered_windows.h"
#include "documents/registered_windows.h"
#include "fixed_assets/registered_windows.h"
#include "main_window/registered_windows.h"
#include "maintenance/registered_windows.h"
#include "organiser/registered_windows.h"
#include "party_prints/registered_windows.h"
#include "receipts_payments/registered_windows.h"
#include "vat_codes/registered_windows.h"
#include "vat_communication/registered_windows.h"
#include "vat_registers/registered_windows.h"
#include "vat_settlement/registered_windows.h"
#include "withholding_tax/registered_windows.h"

namespace app {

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
