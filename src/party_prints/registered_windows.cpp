/*
 * Binds window names to the code that builds them. "sps" and "spsforn" need a lambda because their
 * constructor takes a PartyListKind, while the windows built without such a choice are registered
 * by class alone.
 */
#include "party_prints/registered_windows.h"

#include "main_window/window_registry.h"
#include "party_prints/label_window.h"
#include "party_prints/address_book_window.h"
#include "party_prints/reminder_letter_window.h"
#include "party_prints/party_list_window.h"

namespace partyprints {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("sps"),
                               [] { return new PartyListWindow(CustomerList()); });
    mainwindow::RegisterWindow(QStringLiteral("spsforn"),
                               [] { return new PartyListWindow(SupplierList()); });
    mainwindow::RegisterWindowOf<RUBRICA>("RUBRICA");
    mainwindow::RegisterWindowOf<SOLL>("SOLL");
    mainwindow::RegisterWindowOf<ETIC>("ETIC");
}

}  // namespace partyprints
