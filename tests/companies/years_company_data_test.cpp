// The company data window: the company in use's name, address, town and VAT number.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "companies/company_data_change.h"
#include "companies/windows/company_data_window.h"
#include "core/records/company_record.h"
#include "core/store/archive_list.h"
#include "isam/isam.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// Gives "AB" the same password in the archive and in the company in use. The two are checked
// separately below, because a save has to bring both up to date.
class CompanyDataTest : public YearsTest {
protected:
    void SetUp() override {
        core::CompanyRecord own = Company("AB");
        // The password has no field in the window, so a save that built its record from the four
        // fields alone would lose it.
        own.password = "hash";
        ASSERT_EQ(core::store::Rewrite("AB", own), 0);
        core::store::KeepCompanyInUse(own);
    }
};

TEST_F(CompanyDataTest, SavesTheFieldsAsTypedAndKeepsFlagsAndPassword) {
    REGDATI window;
    EXPECT_EQ(window.text1->text(), "Azienda di prova");
    EXPECT_EQ(window.text4->maxLength(), 16);
    window.text1->setText("Prova Srl ");
    window.text2->setText("Corso Italia 5");
    window.text3->setText("Genova");
    // Exactly the 16 characters the field allows. QLineEdit cuts a longer text set from code too,
    // so one more digit would not reach the archive.
    window.text4->setText("1234567890123456");
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());

    const core::CompanyRecord stored = Company("AB");
    EXPECT_EQ(stored.companyName, "Prova Srl") << "without the blanks at its ends";
    EXPECT_EQ(stored.address, "Corso Italia 5");
    EXPECT_EQ(stored.town, "Genova");
    EXPECT_EQ(stored.vatNumber, "1234567890123456");
    EXPECT_EQ(stored.slotUsed, 1);
    EXPECT_EQ(stored.slotActive, 1);
    EXPECT_EQ(stored.password, "hash");
    // The copy in memory must follow the archive, with the name trimmed there as well.
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Prova Srl");
    EXPECT_EQ(core::store::CompanyInUse().password, "hash");
}

TEST_F(CompanyDataTest, RefusesAnEmptyNameAndTheNameOfAnotherCompany) {
    // One window takes all four cases in turn, so a refusal must also leave it ready for the next
    // try.
    REGDATI window;
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"   ", "La ragione sociale non è stata inserita"},
                 {"Azienda AAAAAAAAA", "Ragione sociale già registrata"},
                 {"azienda aaaaaaaaa", "Ragione sociale già registrata"},
                 {" Azienda AAAAAAAAA  ", "Ragione sociale già registrata"}};
    for (const auto& c : cases) {
        // The whole list of messages is compared below, so those of the previous case must go
        // first.
        messages.shown.clear();
        window.text1->setText(QString::fromUtf8(c.name));
        // A valid address goes with each refused name. Finding it still empty after the loop shows
        // that a refusal stores none of the fields.
        window.text2->setText("Via Nuova");
        window.command1->click();
        // Stops the test on a mismatch, since the next line reads the first message and there may
        // be none.
        ASSERT_EQ(messages.texts(), std::vector<QString>{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(messages.shown[0].title, "Errore");
    }
    EXPECT_EQ(Company("AB").address, "");
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
}

TEST_F(CompanyDataTest, ItsOwnNameInOtherCapitalsIsAccepted) {
    REGDATI window;
    // Differs from the stored "Azienda di prova" only in capitals. The check for duplicates
    // ignores capitals, so it has to leave out the company's own slot or this name would be
    // refused.
    window.text1->setText("AZIENDA DI PROVA");
    window.command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Company("AB").companyName, "AZIENDA DI PROVA");
}

TEST_F(CompanyDataTest, EnterSavesFromAFieldAndCancelsOnTheFocusedCancelButton) {
    {
        REGDATI window;
        window.show();
        window.text2->setText("Via Nuova 1");
        // With the focus here Enter must cancel, although the same key saves from a text field.
        // The address typed above shows which of the two happened.
        window.Command2->setFocus();
        QTest::keyClick(window.Command2, Qt::Key_Return);
    }
    EXPECT_TRUE(Company("AB").address.isEmpty());
    {
        REGDATI window;
        window.show();
        window.text2->setFocus();
        window.text2->setText("Via Nuova 1");
        QTest::keyClick(window.text2, Qt::Key_Return);
    }
    EXPECT_EQ(Company("AB").address, "Via Nuova 1");
}

TEST_F(CompanyDataTest, TheChangeIsWholeOrAbsent) {
    const CompanyData typed{"Nuova Srl", "Via Po 1", "Torino", "01234567890"};
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] { return ChangeCompanyData("AB", typed).outcome == CompanyDataOutcome::Saved; },
        [&] {
            // Whichever of the two writes fails, the old values must still stand together, with no
            // new name beside an old address.
            const core::CompanyRecord stored = Company("AB");
            EXPECT_EQ(stored.companyName, "Azienda di prova");
            EXPECT_EQ(stored.address, "");
            EXPECT_EQ(stored.town, "");
            EXPECT_EQ(messages.shown.size(), 1u) << "the archive error, once";
            // Emptied so that the next failure is again counted from none.
            messages.shown.clear();
        });
    const core::CompanyRecord stored = Company("AB");
    EXPECT_EQ(stored.companyName, "Nuova Srl");
    EXPECT_EQ(stored.town, "Torino");
    EXPECT_EQ(stored.password, "hash");
}

TEST_F(CompanyDataTest, AFailedSaveKeepsTheWindowWithWhatWasTypedAndTheCompanyAsStored) {
    REGDATI window;
    window.show();
    window.text1->setText("Nuova Srl");
    window.text3->setText("Torino");
    {
        // The fault lasts only for this block, so the second click below meets a working archive.
        isam::testing::WriteFault fault(1, isam::kFailed);
        window.command1->click();
    }
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.text1->text(), "Nuova Srl");
    EXPECT_EQ(window.text3->text(), "Torino");
    // The company in use may change only after the archive has, or the program would go on with a
    // name that is not on disk.
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova") << "never stored";
    EXPECT_EQ(Company("AB").companyName, "Azienda di prova");

    // Nothing is typed again: the retry saves what the failed one left in the fields.
    window.command1->click();  // tried again
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Company("AB").companyName, "Nuova Srl");
    EXPECT_EQ(core::store::CompanyInUse().town, "Torino");
}

TEST_F(CompanyDataTest, TheSaveTakesTheCompanyListAsItStandsThen) {
    REGDATI window;
    window.show();
    // Another workstation, after this window was loaded: a new password for the company,
    // and the name about to be typed here given to the other company.
    OwnHandle other(core::gDataDir + "dataz");
    ASSERT_EQ(other.status(), 0);
    core::CompanyRecord own = Company("AB");
    own.password = "altra";
    ASSERT_EQ(core::store::Rewrite("AB", own, other), 0);
    core::CompanyRecord second = Company("AC");
    second.companyName = "Nuova Srl";
    ASSERT_EQ(core::store::Rewrite("AC", second, other), 0);
    // The other workstation's handle is closed before the save, so only its stored changes can
    // affect the outcome.
    other.Close(0);

    // "Nuova Srl" in other capitals. When the window was loaded no company had this name, so only
    // a check against the archive at the time of the save can refuse it.
    window.text1->setText("nuova srl");
    window.text2->setText("Via Po 1");
    window.command1->click();
    EXPECT_EQ(messages.texts(), std::vector<QString>{"Ragione sociale già registrata"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Company("AB").address, "");

    // Only the name is changed. "Via Po 1" is still in its field from the refused try and is
    // stored with it.
    window.text1->setText("Prova Srl");
    window.command1->click();
    EXPECT_FALSE(window.isVisible());
    const core::CompanyRecord stored = Company("AB");
    EXPECT_EQ(stored.companyName, "Prova Srl");
    EXPECT_EQ(stored.address, "Via Po 1");
    EXPECT_EQ(stored.password, "altra") << "the password stored meanwhile is kept";
    // SetUp kept "hash" here, so the save must refresh the copy in memory from the record it has
    // just read, password included.
    EXPECT_EQ(core::store::CompanyInUse().password, "altra");
}

}  // namespace
