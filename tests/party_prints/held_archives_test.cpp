// The reminder letters while another workstation stands stopped inside a save over the chart
// "pc" or the customer deadlines "sd": a letter is told in use, naming the archive, and goes
// out to no one - never a beep as for a customer that is not there, nor "Non ci sono
// scadenze." for a chart that could not be read; once the other workstation goes on, it goes
// out.
#include <QLineEdit>
#include <QRadioButton>
#include <chrono>

#include "party_prints/windows/reminder_letter_window.h"
#include "party_prints_fixture.h"
#include "platform/number_edit.h"
#include "support/held_read.h"

namespace {

using namespace party_prints;

class PartyPrintsHeldArchives : public PartyPrintsTest {
protected:
    void SetUp() override {
        PartyPrintsTest::SetUp();
        AddParty({.id = "00012", .name = "BIANCHI SPA", .address = "VIA ROMA 1"});
        AddDeadline("00000001", "00012", "000123", "20240115", 1234.50, "20240215");
    }

    // Whether the letter to BIANCHI SPA (single) or the letters of every customer (general)
    // went to the printer.
    bool LetterPrinted(bool general) {
        const std::size_t before = printed.size();
        SOLL window;
        window.text1->setText(general ? QString() : QStringLiteral("BIANCHI SPA"));
        window.text2->setText("15/02/2024");
        window.text3->setText("01/03/2024");
        window.text4->setText("2");
        window.Option2->setChecked(general);
        window.command1Click();
        return printed.size() == before + 1;
    }

    const HeldReadBound bound_;
};

TEST_F(PartyPrintsHeldArchives, TheLettersAreToldInUseNamingTheArchive) {
    using core::store::Archive;
    const HeldRead cases[] = {
        Held("a customer's letter", Archive::Chart, [this] { return LetterPrinted(false); }),
        Held("the customers' letters", Archive::Chart, [this] { return LetterPrinted(true); }),
        Held("a letter's deadlines", Archive::CustomerDeadlines,
             [this] { return LetterPrinted(false); }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
}

}  // namespace
