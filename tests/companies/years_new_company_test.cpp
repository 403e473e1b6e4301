// The new company: slot choice and limit, the archives of its first year with their first
// records and counters, and the company in use staying current.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "companies/new_company.h"
#include "companies/slot_archives.h"
#include "companies/windows/new_company_window.h"
#include "core/company_year_archives.h"
#include "core/counters.h"
#include "core/records/bank_records.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

// Fills the name alone; address, town and the other fields stay at their defaults, so a creation
// made from it rests on the name and on the year passed beside it.
NewCompanyData Named(const char* name) {
    NewCompanyData data;
    data.name = QString::fromUtf8(name);
    return data;
}

// Creations are run two ways: directly through CreateNewCompany, where the result code matters,
// and through the window, where messages, beeps and the typed fields matter. Both act on the same
// company list, so within one test each creation changes which slot the next one gets.
class NewCompanyTest : public YearsTest {
protected:
    // Creates through the window, as the user types it.
    void CreateThroughWindow(const QString& name, const QString& year) {
        // The window lives only for this call, and the click runs the whole creation before
        // returning. Callers therefore judge the outcome by the messages, the beeps and what is on
        // disk, not by the window.
        APRIAZ window;
        window.text1->setText(name);
        window.Text2->setText(QStringLiteral("Via Roma 1"));
        window.text3->setText(QStringLiteral("Torino"));
        window.text4->setText(QStringLiteral("01234567890"));
        window.Text5->setText(year);
        window.command1->click();
    }

    // Gives every slot before `lastCode` (excluded) a company, in one batch.
    void FillSlotsBefore(const QString& lastCode) {
        // One batch covers all the rewrites, so the many slots are filled with a single commit at
        // the end.
        isam::Batch batch(core::store::Handle(core::store::Archive::Companies));
        QStringList codes;
        core::store::ForEachInOrder<core::CompanyRecord>(
            core::kIdIndex, [&](const core::CompanyRecord&, const QString& code) {
                // The walk stops at the first match, leaving that slot and those after it
                // untouched. An empty `lastCode` matches no slot code, so the walk then gathers
                // every slot. The codes are only collected here and rewritten afterwards, so that
                // the list is not changed while it is being walked.
                if (code == lastCode) return false;
                codes << code;
                return true;
            });
        for (const QString& c : codes) {
            core::CompanyRecord full = Company(c);
            // A slot that already has a company keeps it, "AB" among them. A freed slot has no
            // name, so it is filled like one never used.
            if (!full.companyName.isEmpty()) continue;
            full.companyName = QStringLiteral("Azienda ") + c;
            full.slotUsed = 1;
            full.slotActive = 1;
            ASSERT_EQ(core::store::Rewrite(c, full), 0);
        }
        ASSERT_EQ(batch.Commit(), 0);
    }

    // A creation of 2023 in the slot "AD" that failed left nothing: the slot free, no archive
    // of it, the company in use current with its archives open again.
    void NothingOfTheCreationLeft() {
        EXPECT_TRUE(Company("AD").companyName.isEmpty());
        // Zero here makes the slot count as never used again, and not as freed, so the next
        // creation chooses it before any freed slot.
        EXPECT_EQ(Company("AD").slotUsed, 0);
        EXPECT_EQ(Company("AD").slotActive, 0) << "the slot is given back";
        for (const char* suffix :
             {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx", "ra", "pr"})
            EXPECT_FALSE(Exists(Archive("2023", "AD", suffix))) << suffix;
        // This archive belongs to the company and not to a year, so its name carries no year and
        // the loop above cannot cover it.
        EXPECT_FALSE(Exists(core::gDataDir + "ADba"));
        EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
        // ReadById goes through the handle of the company in use, so a successful read shows that
        // its counters were reopened after the failure.
        core::CounterRecord conto;
        EXPECT_EQ(ReadById(QStringLiteral("conto"), conto), 0);
    }
};

TEST_F(NewCompanyTest, FirstCompanyTakesSlotADWithTheWholeArchiveSet) {
    CreateThroughWindow(QStringLiteral("Rossi Srl"), QStringLiteral("2023"));
    EXPECT_TRUE(messages.shown.empty());

    const core::CompanyRecord company = Company(QStringLiteral("AD"));
    EXPECT_EQ(company.companyName, "Rossi Srl");
    EXPECT_EQ(company.address, "Via Roma 1");
    EXPECT_EQ(company.town, "Torino");
    EXPECT_EQ(company.vatNumber, "01234567890");
    EXPECT_EQ(company.slotUsed, 1);
    EXPECT_EQ(company.slotActive, 1);
    EXPECT_TRUE(company.password.isEmpty());

    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        EXPECT_TRUE(Exists(Archive("2023", "AD", suffix))) << suffix;
    EXPECT_TRUE(Exists(core::gDataDir + "ADba"));

    EXPECT_EQ(Counter("2023", "AD", "conto"), 50);
    {
        // The first chart entry of the new company takes the id after "conto".
        const std::int32_t inUse = core::store::Handle(core::store::Archive::Counters);
        OwnHandle counters(Archive("2023", "AD", "pr"));
        // Checked before the swap: a failed open leaves the test here, with the shared handle
        // still that of the company in use.
        ASSERT_EQ(counters.status(), 0);
        core::store::Handle(core::store::Archive::Counters) = counters;
        // The counter stands at 50, the draw gives 51, and padding to five digits makes "00051".
        EXPECT_EQ(core::ZeroPaddedKey(core::DrawCounter("conto", 1, 2).value(), 5), "00051");
        counters.Close(0);
        // Without this the read of "conto" further down would go to the new company's closed
        // archive.
        core::store::Handle(core::store::Archive::Counters) = inUse;
    }
    for (const char* key : {"iv", "dati", "scafornrd", "regia9", "mcc", "ba", "mra", "codpag"})
        EXPECT_EQ(Counter("2023", "AD", key), 0) << key;
    core::CompanyYearRecord companyYear;
    EXPECT_EQ(ReadFrom(Archive("2023", "AD", "ct"), "1", companyYear), 0);
    core::VatBalancesRecord balances;
    EXPECT_EQ(ReadFrom(Archive("2023", "AD", "si"), "1", balances), 0);
    core::BankAccountRecord cash;
    ASSERT_EQ(ReadFrom(Archive("2023", "AD", "cc"), core::kCashAccountId, cash), 0);
    EXPECT_EQ(cash.description, core::kCashAccountDescription);
    EXPECT_EQ(cash.spareAmount1, 0);
    EXPECT_TRUE(cash.spareText2.isEmpty());

    // The company in use is still current, with its archives open again.
    EXPECT_EQ(core::gCompanyCode, "AB");
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
    core::CounterRecord conto;
    EXPECT_EQ(ReadById(QStringLiteral("conto"), conto), 0);
    // Returning false ends the walk at the first entry; only the status matters, and 0 means the
    // chart could be read.
    EXPECT_EQ(core::store::ForEachInOrder<core::ChartEntryRecord>(
                  core::kIdIndex, [](const core::ChartEntryRecord&) { return false; }),
              0)
        << "the chart is open";
    core::CompanyYearRecord own;
    EXPECT_EQ(ReadById(QStringLiteral("1"), own), 0);
}

TEST_F(NewCompanyTest, SecondCompanyTakesAEAndAnExistingNameIsRefused) {
    // This one takes "AD", which is why the next is expected in "AE".
    EXPECT_EQ(CreateNewCompany(Named("Uno"), "2024"), NewCompanyResult::Created);
    QString code;
    EXPECT_EQ(CreateNewCompany(Named("Due"), "2024", &code), NewCompanyResult::Created);
    EXPECT_EQ(code, "AE");

    EXPECT_EQ(CreateNewCompany(Named("uno "), "2024"), NewCompanyResult::NameTaken)
        << "the same name with other capitals and a blank at its end";
    // Blanks at both ends are dropped before the name is stored, not merely ignored when names are
    // compared.
    EXPECT_EQ(CreateNewCompany(Named(" Tre  "), "2024", &code), NewCompanyResult::Created);
    EXPECT_EQ(Company(code).companyName, "Tre");

    // The name is that of the company in use, so the refusal also covers companies that stood in
    // the list before this test.
    CreateThroughWindow(QStringLiteral("Azienda di prova"), QStringLiteral("2020"));
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Archivi già creati"});
    EXPECT_EQ(messages.shown[0].title, "Errore");
    // "Uno", "Due" and "Tre" hold "AD", "AE" and "AF", so a creation let through by mistake would
    // have landed in "AG".
    EXPECT_TRUE(Company(QStringLiteral("AG")).companyName.isEmpty());
    EXPECT_FALSE(Exists(Archive("2020", "AG", "ct")));
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
}

TEST_F(NewCompanyTest, YearAndNameAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* year;
        int beeps;
        std::vector<QString> texts;
    };
    // A refused year only beeps, whether empty, too early or too late; a name made of blanks beeps
    // and shows a message as well. The last case has a valid year, so that the name alone is at
    // fault.
    const Case cases[] = {
        {"Bianchi", "", 1, {}},
        {"Bianchi", "1989", 1, {}},
        {"Bianchi", "2031", 1, {}},
        {"   ", "2024", 1, {"La ragione sociale non è stata inserita"}},
    };
    for (const Case& c : cases) {
        // Both records add up over the test, so they are emptied to count each case by itself.
        beeps = 0;
        messages.shown.clear();
        CreateThroughWindow(QString::fromUtf8(c.name), QString::fromLatin1(c.year));
        EXPECT_EQ(OwnBeeps(), c.beeps) << c.year;
        EXPECT_EQ(messages.texts(), c.texts) << c.year;
    }
    EXPECT_TRUE(Company(QStringLiteral("AD")).companyName.isEmpty());
}

TEST_F(NewCompanyTest, YearFieldTakesDigitsOnlyAndStartsAtTheCurrentYear) {
    APRIAZ window;
    EXPECT_EQ(window.Text5->text(), "2024");
    window.Text5->clear();
    window.Text5->setFocus();
    // Of the six characters 2, 0, 2 and 4 are accepted, giving "2024"; "a" and "x" are dropped
    // with a beep each, hence the two beeps expected.
    for (QChar c : QStringLiteral("20a2x4")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window.Text5, &press);
    }
    EXPECT_EQ(window.Text5->text(), "2024");
    EXPECT_EQ(beeps, 2);
}

TEST_F(NewCompanyTest, TheHundredthSlotIsRefusedWhenItIsTheFirstNeverUsed) {
    // Leaves "EZ" as the first slot never used: it is free, yet the creation must refuse it
    // because of the limit.
    FillSlotsBefore(QStringLiteral("EZ"));
    EXPECT_EQ(CreateNewCompany(Named("Centesima"), "2024"), NewCompanyResult::NoSlot);
    EXPECT_TRUE(Company(QStringLiteral("EZ")).companyName.isEmpty());

    // The same refusal as the user sees it: the NoSlot result becomes this message, and no archive
    // is made.
    CreateThroughWindow(QStringLiteral("Centesima"), QStringLiteral("2024"));
    ASSERT_EQ(messages.texts(), std::vector<QString>{"Non si possono aprire più aziende"});
    EXPECT_FALSE(Exists(Archive("2024", "EZ", "ct")));
}

TEST_F(NewCompanyTest, AFreedSlotIsTakenOnlyWhenNoNeverUsedSlotIsLeftAndAFullListRefuses) {
    // Free "AC" as a deletion does, its archives removed; fill every other slot.
    for (const QString& archive : SlotArchivesOnDisk(QStringLiteral("AC")))
        ASSERT_EQ(core::store::KillByName(archive), 0);
    core::CompanyRecord freed;
    // Used but without a name is what marks a freed slot; one never used has zero here. "AC" comes
    // before "AD" in the list, yet "AD" is chosen below because it was never used.
    freed.slotUsed = 1;
    ASSERT_EQ(core::store::Rewrite(QStringLiteral("AC"), freed), 0);
    QString code;
    EXPECT_EQ(CreateNewCompany(Named("Prima"), "2024", &code), NewCompanyResult::Created);
    EXPECT_EQ(code, "AD");

    FillSlotsBefore(QString());  // every slot but the freed "AC"
    // The filling gave "AC" a name too, since it had none, so it is freed a second time by
    // clearing the name. It is then the only slot without a company.
    freed = Company(QStringLiteral("AC"));
    freed.companyName.clear();
    freed.slotUsed = 1;
    ASSERT_EQ(core::store::Rewrite(QStringLiteral("AC"), freed), 0);
    // The limit met at "EZ" does not stop this creation: a freed slot can be taken again even with
    // every other slot full.
    EXPECT_EQ(CreateNewCompany(Named("Riusata"), "2024", &code), NewCompanyResult::Created);
    EXPECT_EQ(code, "AC");

    // "Riusata" has filled the last free slot, so neither a never used nor a freed one remains.
    EXPECT_EQ(CreateNewCompany(Named("Nessuno"), "2024"), NewCompanyResult::NoSlot);
}

TEST_F(NewCompanyTest, AFailedWriteLeavesNoCompanyAndTheWindowKeepsWhatWasTyped) {
    const auto absent = [&] {
        NothingOfTheCreationLeft();
        EXPECT_FALSE(messages.shown.empty()) << "the failure is told";
        messages.shown.clear();
    };
    // Declared outside the attempt so that the check after a failure can still look at the window
    // that failed.
    std::unique_ptr<APRIAZ> window;
    // The slot's claim with its commit, the starting records of "ct", "si" and "cc" with their
    // commits, every counter of "pr" with its commit, and the slot's listing.
    const int writes = static_cast<int>(core::NewCompanyCounterKeys().size()) + 10;
    FailEachWrite(
        writes,
        [&] {
            // Each attempt starts from a new window, so the text found after a failure is what
            // this attempt typed.
            window = std::make_unique<APRIAZ>();
            window->text1->setText(QStringLiteral("Rossi Srl"));
            window->Text5->setText(QStringLiteral("2023"));
            window->command1->click();
            return window->result() == QDialog::Accepted;
        },
        [&] {
            absent();
            EXPECT_EQ(window->text1->text(), "Rossi Srl");
            EXPECT_EQ(window->Text5->text(), "2023");
        });
    // These checks need a last attempt that no fault reaches. It gets "AD" again because every
    // failed attempt gave the slot back.
    EXPECT_EQ(Company("AD").companyName, "Rossi Srl");
    EXPECT_TRUE(Exists(Archive("2023", "AD", "pr")));
    EXPECT_EQ(Counter("2023", "AD", "conto"), 50);
    // The messages of each failure were cleared when it was checked, so an empty list shows that
    // the successful attempt told nothing.
    EXPECT_TRUE(messages.shown.empty());
}

// The new "cc" that cannot be opened for its cash account once it is made (its database gone
// under the open): the failure is told, naming the archive and what failed, the window keeps
// what was typed, and nothing of the creation is left.
TEST_F(NewCompanyTest, ANewArchiveThatCannotBeOpenedForItsFirstRecordsIsToldAndNothingIsLeft) {
    const std::string accounts = Archive("2023", "AD", "cc").toStdString();
    bool removed = false;
    // Called with the lock file's path as an archive is opened. The dot after the name keeps out
    // longer names with the same beginning. `removed` becomes true only when the database was
    // really deleted, so a call that finds none leaves the hook waiting for the next, and after a
    // success it does nothing more.
    isam::testing::AtOpenMarker([&](const std::string& lockPath) {
        if (removed || !lockPath.starts_with(accounts + ".")) return;
        removed = std::remove((accounts + ".ISD").c_str()) == 0;
    });
    APRIAZ window;
    window.text1->setText(QStringLiteral("Rossi Srl"));
    window.Text5->setText(QStringLiteral("2023"));
    window.command1->click();
    // Taken off before the checks, which open archives themselves, and before the locals it refers
    // to go out of scope.
    isam::testing::AtOpenMarker({});
    // Proves that the fault took place; otherwise the checks below would be judging a creation
    // that nothing had disturbed.
    ASSERT_TRUE(removed);
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.text1->text(), "Rossi Srl");
    ASSERT_FALSE(messages.shown.empty()) << "the failure is told";
    // The last message shown is the one examined, as others may come before it; its lines are
    // separated by a carriage return alone.
    EXPECT_TRUE(messages.shown.back().text.contains("Operazione: apertura file\r"
                                                    "Archivio: conti correnti"))
        << messages.shown.back().text.toStdString();
    NothingOfTheCreationLeft();
}

}  // namespace
