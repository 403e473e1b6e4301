// The sales register's print while another workstation stands stopped inside a save over an
// archive it reads - the register "iv", the chart "pc" of its customers, the counters "pr" of
// its progressive: it is told in use, naming the archive, and makes no paper and stores
// nothing; once the other workstation goes on, it prints. A progressive that could not be read
// is shown as none, and a definitive print reads it before it numbers anything.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "core/session.h"
#include "platform/number_edit.h"
#include "register_fixture.h"
#include "support/fixtures/counters.h"
#include "support/held_read.h"
#include "vat_registers/windows/register_print_window.h"

namespace vat_registers {
namespace {

class RegisterHeldArchives : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        AddRow(Sale("00041", 10, "22", 100, 22));
        SetCounter("regiv1", 40, "02");
    }

    // Whether March was previewed from the sales register's window, showing the progressive.
    bool MarchPrinted() {
        const std::size_t before = printed.size();
        STRIV window;
        window.mese[3]->setChecked(true);
        window.Check2->setChecked(true);
        window.command1->click();
        return window.text2->text() == "41" && printed.size() == before + 1;
    }

    const HeldReadBound bound_;
};

TEST_F(RegisterHeldArchives, ThePrintIsToldInUseNamingTheArchive) {
    using core::store::Archive;
    const HeldRead cases[] = {
        Held("the register's lines", Archive::SalesVat, [this] { return MarchPrinted(); }),
        Held("the register's customers", Archive::Chart, [this] { return MarchPrinted(); }),
        Held("the register's progressive", Archive::Counters, [this] { return MarchPrinted(); }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, messages);
}

// Opened while another workstation held "pr", the window shows no progressive; its definitive
// print, once the other workstation has gone on, reads it and shows it, printing nothing until
// "OK" is pressed again on what it shows.
TEST_F(RegisterHeldArchives, ADefinitivePrintReadsTheProgressiveItCouldNotShow) {
    std::unique_ptr<STRIV> window;
    {
        isam::test::HeldBatch held({core::YearArchiveName("pr").toStdString()});
        ASSERT_TRUE(held.holding());
        window = std::make_unique<STRIV>();
        EXPECT_EQ(window->text2->text(), "");
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{core::ArchiveInUseText(core::gYear + "ABpr")});
        EXPECT_TRUE(held.Release());
    }
    messages.shown.clear();
    window->show();
    window->mese[3]->setChecked(true);
    window->Check1->click();  // "Stampa definitiva"
    window->command1->click();
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(window->text2->text(), "41");
    window->command1->click();
    EXPECT_EQ(window->lastStore(), DefinitiveStore::Stored);
    EXPECT_EQ(StoredCounter("regiv1").counterValue, 41);
}

}  // namespace
}  // namespace vat_registers
