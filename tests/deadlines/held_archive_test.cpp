// The deadline saves while another workstation is stopped inside its own save over the archive
// they read (isam::test::HeldBatch): told that archive in use, by name, nothing written and
// what was typed kept - never a party or a payment term taken for one that is not there - and
// once the other workstation lets go the same save is made.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "core/archive_status.h"
#include "core/records/deadline_records.h"
#include "core/session.h"
#include "core/windows/date_field.h"
#include "deadlines/payment_terms.h"
#include "deadlines/windows/deadline_entry_window.h"
#include "deadlines/windows/payment_terms_window.h"
#include "deadlines_fixture.h"
#include "isam/held_batch.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"

namespace deadlines {
namespace {

class HeldArchiveTest : public DeadlinesTest {
protected:
    void SetUp() override {
        DeadlinesTest::SetUp();
        AddParty("00042", "Rossi Mario", "c");
    }
};

// The manual deadline's customer ("pc") and a new payment term's description looked up in
// "cpag": each save named in use while the archive is held, nothing written, the window as
// typed; the archive let go, the save is made.
TEST_F(HeldArchiveTest, ASaveBesideAnotherWorkstationsSaveIsToldInUseNamingTheArchive) {
    REGSCA deadline;
    deadline.text1->setText("Rossi Mario");
    deadline.Text2->setText("42");
    deadline.text3->setText("15/03/" + core::gYear);
    deadline.text4->setText("1234,5");
    deadline.Text5->setText("30/04/" + core::gYear);
    REGPAG terms;
    terms.text1->setText("Bonifico 60 gg.");
    const struct {
        const char* what;
        QString archive;  // its file name, as the message names it
        QPushButton* save;
        QLineEdit* typed;
        std::function<bool()> saved;
    } cases[] = {
        {"a manual deadline's customer", core::gYear + core::gCompanyCode + "pc", deadline.command1,
         deadline.text1, [&] { return Stored(DeadlineSide::Customers).size() == 1; }},
        {"a new payment term's description", "cpag", terms.command1, terms.text1,
         [&] { return ListPaymentTerms().value.contains("Bonifico 60 gg."); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        beeps = 0;
        const QString typed = c.typed->text();
        isam::test::HeldBatch held({(core::gDataDir + c.archive).toStdString()});
        ASSERT_TRUE(held.holding());
        c.save->click();
        EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(c.archive)});
        EXPECT_EQ(beeps, 1) << "the message's own, no refusal's";
        EXPECT_EQ(c.typed->text(), typed);
        ASSERT_TRUE(held.Release());
        EXPECT_FALSE(c.saved()) << "nothing written";
        messages->shown.clear();
        c.save->click();
        EXPECT_TRUE(messages->shown.empty()) << messages->texts().front().toStdString();
        EXPECT_TRUE(c.saved());
    }
}

}  // namespace
}  // namespace deadlines
