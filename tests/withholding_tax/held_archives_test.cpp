// The withholding saves, views and prints while another workstation stands stopped inside a
// save over the chart "pc" or the withholding entries "ra": each is told in use, naming the
// archive held, and writes, shows or prints nothing - never "Fornitore non trovato" or a beep
// for a supplier that could not be read; once the other workstation goes on, each does its
// work. A summary whose list could not be read at the window's opening prints every supplier.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>

#include "core/session.h"
#include "core/windows/date_field.h"
#include "support/held_read.h"
#include "withholding_fixture.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/windows/certification_window.h"
#include "withholding_tax/windows/entries_view_window.h"
#include "withholding_tax/windows/summary_window.h"

namespace withholding_tax {
namespace {

class WithholdingHeldArchives : public WithholdingTest {
protected:
    void SetUp() override {
        WithholdingTest::SetUp();
        AddEntry("00000001", "20110315", "00042", 1000, 200, 0, 20, "Consulenza");
    }

    const HeldReadBound bound_;
};

TEST_F(WithholdingHeldArchives, EachSaveViewAndPrintIsToldInUseNamingTheArchive) {
    using core::store::Archive;
    constexpr Archive chart = Archive::Chart;
    constexpr Archive entries = Archive::Withholding;
    STARA2 certifications;  // its list read before the other workstation's save
    const auto certification = [&] {
        const std::size_t before = documents.size();
        certifications.Check1->setChecked(true);
        certifications.text50->setText("ROSSI & C.");
        certifications.command1->click();
        return documents.size() == before + 1;
    };
    const auto view = [] {
        VISRA window;
        window.text1->setText("01/01/2011");
        window.text2->setText("31/12/2011");
        window.ListWithholdingEntries();
        return window.XPLV1->topLevelItemCount() == 1;
    };
    const HeldRead cases[] = {
        Held("the view of the entries", entries, view),
        Held("the view's supplier names", chart, view),
        Held("an entry's save, its supplier", chart,
             [this] {
                 const QStringList before = EntryIds();
                 const bool saved =
                     RegisterEntry({"20/06/2011", "ROSSI & C.", 500, 20, 0, "Perizia"}).result ==
                     EntrySaveResult::Saved;
                 EXPECT_EQ(EntryIds().size(), before.size() + (saved ? 1 : 0));
                 return saved;
             }),
        Held("the certification's supplier", chart, certification),
        Held("the certification's entries", entries, certification),
        Held("the summary's suppliers", entries,
             [] {
                 STARA window;
                 return window.Combo1->count() == 1;
             }),
    };
    for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
}

TEST_F(WithholdingHeldArchives, ASummaryListedWhileHeldReadsItsSuppliersAgainToPrint) {
    std::unique_ptr<STARA> window;
    {
        const core::store::OpenArchives open({core::store::Archive::Withholding});
        isam::test::HeldBatch held({core::YearArchiveName("ra").toStdString()});
        ASSERT_TRUE(held.holding());
        window = std::make_unique<STARA>();
        EXPECT_EQ(window->Combo1->count(), 0);
        EXPECT_EQ(messages->texts(),
                  std::vector<QString>{core::ArchiveInUseText(core::gYear + "ABra")});
        EXPECT_TRUE(held.Release());
    }
    messages->shown.clear();
    window->Check1->setChecked(true);
    window->command1->click();
    EXPECT_TRUE(messages->shown.empty());
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(documents[0][0].join('\n').contains("ROSSI & C.")) << "a supplier left out";
}

}  // namespace
}  // namespace withholding_tax
