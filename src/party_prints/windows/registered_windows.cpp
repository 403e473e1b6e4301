/*
 * Enters the windows of the party prints in the main window's registry, each under the name it is
 * opened by.
 */
#include "party_prints/windows/registered_windows.h"

#include "main_window/window_registry.h"
#include "party_prints/windows/address_book_window.h"
#include "party_prints/windows/label_window.h"
#include "party_prints/windows/party_list_window.h"
#include "party_prints/windows/reminder_letter_window.h"

namespace party_prints {

void RegisterWindows() {
    // The two lists share one class whose constructor needs a kind, so each gets its own factory;
    // the classes below are registered by type alone.
    main_window::RegisterWindow(QStringLiteral("sps"),
                                [] { return new PartyListWindow(CustomerList()); });
    main_window::RegisterWindow(QStringLiteral("spsforn"),
                                [] { return new PartyListWindow(SupplierList()); });
    main_window::RegisterWindowOf<RUBRICA>("RUBRICA");
    main_window::RegisterWindowOf<SOLL>("SOLL");
    main_window::RegisterWindowOf<ETIC>("ETIC");
}

}  // namespace party_prints
