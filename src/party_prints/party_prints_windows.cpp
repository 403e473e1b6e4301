/*
 * Registers a maker for each window of the party prints under its name. The customer and supplier
 * lists share one class and differ in the PartyListKind given to the constructor; the others are
 * registered by type.
 */
#include "party_prints/party_prints_windows.h"

#include "main_window/window_registry.h"
#include "party_prints/etic.h"
#include "party_prints/rubrica.h"
#include "party_prints/soll.h"
#include "party_prints/sps.h"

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
