/*
 * Gathers the window registrations of the subsystems into one call. RegisterAllWindows runs
 * through them in a fixed sequence, the core windows first, and each call goes to a function in
 * that subsystem's own namespace. The code keeps no state and answers nothing, so its whole effect
 * lies in what those functions register.
 */
#include "app/all_windows.h"

#include "account_reports/account_reports_windows.h"
#include "accounts/accounts_windows.h"
#include "bank_cash/bank_windows.h"
#include "companies/company_choice.h"
#include "companies/company_windows.h"
#include "deadlines/deadlines_windows.h"
#include "documents/documents_windows.h"
#include "fixed_assets/fixed_assets_windows.h"
#include "main_window/core_windows.h"
#include "maintenance/register_windows.h"
#include "organiser/organiser_windows.h"
#include "party_prints/party_prints_windows.h"
#include "receipts_payments/receipts_windows.h"
#include "vat_codes/register_windows.h"
#include "vat_communication/vatcomm_windows.h"
#include "vat_registers/register_windows.h"
#include "vat_settlement/settlement_windows.h"
#include "withholding_tax/withholding_windows.h"

namespace app {

void RegisterAllWindows() {
    mainwindow::RegisterCoreWindows();
    // The companies namespace has two registrations, the choice of company apart from the rest, so
    // both calls have to stay.
    companies::RegisterCompanyChoice();
    companies::RegisterCompanyWindows();
    vatcodes::RegisterWindows();
    vatregisters::RegisterWindows();
    vatsettlement::RegisterWindows();
    accounts::RegisterWindows();
    deadlines::RegisterWindows();
    documents::RegisterWindows();
    bank::RegisterWindows();
    fixedassets::RegisterWindows();
    maintenance::RegisterWindows();
    organiser::RegisterWindows();
    vatcomm::RegisterWindows();
    receipts::RegisterWindows();
    accountreports::RegisterWindows();
    withholding::RegisterWindows();
    partyprints::RegisterWindows();
}

}  // namespace app
