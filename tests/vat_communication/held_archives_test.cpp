// The resident lists' load and a manual entry's party while another workstation stands stopped
// inside a save over the chart "pc": each is told in use, naming the archive, and loads or takes
// nothing - never documents left out as of parties the chart lacks, nor a beep; once the other
// workstation goes on, each does its work.
#include <QLabel>
#include <QLineEdit>
#include <chrono>

#include "comm_fixture.h"
#include "support/held_read.h"
#include "vat_communication/register_loaders.h"
#include "vat_communication/windows/manual_entry_window.h"

namespace {

using namespace vat_communication;

class CommunicationHeldArchives : public CommunicationTest {
protected:
    void SetUp() override {
        CommunicationTest::SetUp();
        AddParty("00101", "Alfa & Beta srl", "c", "01234567890");
        AddSale(12, "00101", 4000, "20", 800, "05/03/2011");
    }

    const HeldReadBound bound_;
};

TEST_F(CommunicationHeldArchives, TheLoadAndTheEntryAreToldInUseNamingTheArchive) {
    using core::store::Archive;
    const HeldRead cases[] = {
        Held("the resident sales' parties", Archive::Chart,
             [] {
                 const LoadResult loaded = LoadResidentSales({"2011", {}, false});
                 return loaded.read && loaded.rows.size() == 1 && loaded.missing.isEmpty();
             }),
        Held("a manual entry's party", Archive::Chart,
             [] {
                 TransactionList list;
                 ManualEntryWindow window(ManualEntryKind::ELENCO2, &list);
                 window.text1->setText("Alfa & Beta srl");
                 window.text1LostFocus();
                 return window.Label2->text() == "00101";
             }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
}

}  // namespace
