// The save operations of the chart and the parties, called directly: each is whole or absent
// whichever of its writes fails, spends no counter value unless it saves, and keeps the names
// trimmed and unique (case-folded).
#include "accounts/chart_operations.h"

#include <chrono>
#include <functional>
#include <thread>

#include "accounts/chart_access.h"
#include "accounts/party_operations.h"
#include "accounts_fixture.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/record_locks.h"
#include "core/store/whole_archives.h"
#include "isam/isam.h"
#include "support/child_process.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace {

using namespace std::chrono_literals;
using accounts::ChartSaveOutcome;

// Calls the save operations without their windows and checks the outcome, the stored entry and the
// counter "conto" together. The counter stands at 50 in a fresh session, so the first registration
// of a test gets the id 00051.
class ChartOperationsTest : public AccountsTest {
protected:
    // The chart of the same company one year after the session's. The party test creates this
    // archive itself before it registers anyone.
    QString NextYearChart() {
        return core::YearArchiveName(QString::number(data->year().toInt() + 1), "AB", "pc");
    }
    // Fills the fields whose treatment the tests check: the town shows whether a change was
    // stored, and the birth town is kept for a supplier but dropped for a customer.
    accounts::PartyData Party(const QString& description,
                              accounts::PartyKind kind = accounts::PartyKind::Customer) {
        accounts::PartyData party;
        party.kind = kind;
        party.card.description = description;
        party.card.town = "Milano";
        party.card.birthTown = "Como";
        party.card.paymentTerm = "Rimessa diretta a vista";
        return party;
    }
};

// Runs `save` failing at each of its writes in turn, at least `writes` of them; after each,
// the save answers Failed, `absent` must hold and no message but the archive error is shown.
template <class Save, class Absent>
void ExpectWholeOrAbsent(MessageRecorder& messages, int writes, Save save, Absent absent) {
    // Shared by both lambdas below: the first stores the outcome of the attempt, the second checks
    // it after a failure.
    ChartSaveOutcome outcome = ChartSaveOutcome::Failed;
    messages.shown.clear();
    FailEachWrite(
        writes,
        [&] {
            outcome = save();
            // Saved is the one outcome reported as success; any other, a refusal included, counts
            // as a failed attempt and is then caught by the check for Failed.
            return outcome == ChartSaveOutcome::Saved;
        },
        [&] {
            EXPECT_EQ(outcome, ChartSaveOutcome::Failed);
            absent();
            EXPECT_EQ(messages.shown.size(), 1u) << "the archive error, once";
            // Emptied after each failure, so the count of one holds for the next attempt too.
            messages.shown.clear();
        });
}

// Registers a master and then an account under it, so the second half relies on the master having
// been saved as 00051.
TEST_F(ChartOperationsTest, MasterAndAccountRegistrationIsWholeOrAbsent) {
    const auto master = [] {
        return accounts::RegisterChartEntry({.description = " Spese generali ", .master = true,
                                             .nature = "c"})
            .outcome;
    };
    // The counter and its own commit, the entry, the commit.
    ExpectWholeOrAbsent(*messages, 4, master, [&] {
        EXPECT_EQ(IdOf("Spese generali"), "");
        // The counter has a commit of its own, yet a fault in the entry or in the last commit must
        // still leave it at 50, with no number lost.
        EXPECT_EQ(CounterValue("conto"), 50);
    });
    EXPECT_TRUE(messages->shown.empty());
    const core::ChartEntryRecord saved = Entry("00051");
    EXPECT_EQ(saved.description, "Spese generali");
    // The full code is the master number followed by five digits: zeros for a master, 00051 +
    // 00000, and the account's own id for an account, 00051 + 00052.
    EXPECT_EQ(saved.fullCode, "0005100000");
    EXPECT_EQ(CounterValue("conto"), 51);

    // The master is named in capitals and no nature is given: the lookup must ignore case, and the
    // account takes the nature "c" from its master.
    const auto account = [] {
        return accounts::RegisterChartEntry(
                   {.description = "Cancelleria", .masterDescription = "SPESE GENERALI"})
            .outcome;
    };
    ExpectWholeOrAbsent(*messages, 4, account, [&] {
        EXPECT_EQ(IdOf("Cancelleria"), "");
        EXPECT_EQ(CounterValue("conto"), 51);
    });
    const core::ChartEntryRecord saved2 = Entry("00052");
    EXPECT_EQ(saved2.fullCode, "0005100052");
    EXPECT_EQ(saved2.nature, "c");
}

// The counter at 50 proposes 00051, which is occupied, so the registration moves on to 00052. The
// counter ends at 52, the id really used, and not at 51.
TEST_F(ChartOperationsTest, ATakenIdIsSkippedAndOnlyTheWholeRegistrationRaisesTheCounter) {
    // Written straight into the chart, so the counter stays behind the ids in use.
    AddEntry("00051", "Occupato", "cc", "00099", "c");
    const accounts::ChartSaveResult result =
        accounts::RegisterChartEntry({.description = "Nuovo mastro", .master = true, .nature = "r"});
    EXPECT_EQ(result.outcome, ChartSaveOutcome::Saved);
    EXPECT_EQ(result.id, "00052");
    // A master is its own master, so its number must follow the id finally chosen, not the first
    // one proposed.
    EXPECT_EQ(Entry("00052").masterNumber, "00052");
    EXPECT_EQ(CounterValue("conto"), 52);
    EXPECT_TRUE(messages->shown.empty());
}

// Masters, accounts and parties share one set of names: each of the four saves below meets a name
// held by a different entry, written with other capitals or outer blanks.
TEST_F(ChartOperationsTest, NamesAreTrimmedAndComparedCaseFolded) {
    AddEntry("00060", "Spese generali", "m", "00060", "c");
    AddEntry("00061", "Cancelleria", "cc", "00060", "c");
    AddEntry("00062", "Rossi Mario", "c", "00001");
    // The saves run in order while this array is being built; the loop merely compares their
    // outcomes.
    struct Case {
        const char* name;
        ChartSaveOutcome outcome;
    } cases[] = {
        {"master", accounts::RegisterChartEntry({.description = "spese generali ", .master = true,
                                                 .nature = "c"})
                       .outcome},
        {"rename", accounts::RenameChartEntry("00061", " SPESE GENERALI").outcome},
        {"party", accounts::RegisterPartyEntry(Party("  rossi mario")).save.outcome},
        {"party change", accounts::ChangePartyEntry("00062", Party("Spese Generali")).outcome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outcome, ChartSaveOutcome::DescriptionTaken);
    }
    // The two refused registrations have spent no number.
    EXPECT_EQ(CounterValue("conto"), 50);

    // A name changed only in its letters or blanks is the entry's own.
    EXPECT_EQ(accounts::RenameChartEntry("00061", "Cancelleria e stampati  ").outcome,
              ChartSaveOutcome::Saved);
    EXPECT_EQ(Entry("00061").description, "Cancelleria e stampati");
    // Finding the entry by its new name shows that the description index follows the rename.
    EXPECT_EQ(IdOf("Cancelleria e stampati"), "00061");
    EXPECT_EQ(accounts::ChangePartyEntry("00062", Party(" ROSSI MARIO ")).outcome,
              ChartSaveOutcome::Saved);
    EXPECT_EQ(Entry("00062").description, "ROSSI MARIO");
    EXPECT_EQ(accounts::RegisterChartEntry({.description = "   ", .master = true}).outcome,
              ChartSaveOutcome::EmptyDescription);
}

// The current year's registration and the copy into the next year are separate steps: a fault in
// the copy must not undo the party already saved. The second half registers a customer whose id is
// already taken in the next year.
TEST_F(ChartOperationsTest, PartyRegistrationIsWholeOrAbsentAndItsNextYearCopySeparate) {
    // The copy needs an existing chart to go into.
    ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(NextYearChart()), 0);
    // Opens a handle for each question and closes it again, so the check holds nothing open during
    // the next registration.
    const auto nextYearHas = [&](const QString& id) {
        OwnHandle next(NextYearChart());
        EXPECT_EQ(next.status(), 0);
        core::ChartEntryRecord entry;
        const bool found = ReadById(id, entry, next) == 0;
        next.Close(0);
        return found;
    };
    // Keeps the result of the latest attempt, for the checks after a fault and for those after the
    // final, faultless run.
    accounts::PartyRegistrationResult last;
    // Proves that a fault did reach the copy; without it the test could pass with that branch
    // never taken.
    bool currentYearWhole = false;
    messages->shown.clear();
    // The run answers nothing: a fault met by the next year's copy leaves a saved party.
    FailEachWrite(
        5,  // the counter and its own commit, the entry, the commit, the next year's copy
        [&] {
            last = accounts::RegisterPartyEntry(Party(" Verdi Spa", accounts::PartyKind::Supplier));
        },
        [&] {
            EXPECT_EQ(messages->shown.size(), 1u);
            messages->shown.clear();
            // A saved party here means that the fault came after the current year's commit.
            if (last.save.saved()) {
                // The fault met the copy: the current year's party is whole, the next year's
                // absent.
                currentYearWhole = true;
                EXPECT_EQ(last.nextYear, accounts::NextYearCopy::Failed);
                EXPECT_EQ(Entry("00051").description, "Verdi Spa");
                EXPECT_EQ(CounterValue("conto"), 51);
                EXPECT_FALSE(nextYearHas("00051"));
                // Puts the chart and the counter back as they were, so the next attempt starts
                // from 50 and gets 00051 again instead of finding the name taken.
                ASSERT_EQ(core::store::Remove<core::ChartEntryRecord>("00051"), 0);
                SetCounter("conto", 50);
            } else {
                EXPECT_EQ(last.save.outcome, ChartSaveOutcome::Failed);
                EXPECT_FALSE(HasEntry("00051"));
                EXPECT_EQ(CounterValue("conto"), 50);
                // The copy may not exist without the party it was made from.
                EXPECT_FALSE(nextYearHas("00051"));
            }
        });
    EXPECT_TRUE(currentYearWhole) << "a fault met the next year's copy";
    ASSERT_TRUE(last.save.saved());
    EXPECT_EQ(last.nextYear, accounts::NextYearCopy::Copied);
    const core::ChartEntryRecord supplier = Entry("00051");
    EXPECT_EQ(supplier.description, "Verdi Spa");
    // Suppliers stand under 00002 and customers under 00001, so the full codes are 00002 + 00051
    // here and 00001 + 00052 for the customer below.
    EXPECT_EQ(supplier.fullCode, "0000200051");
    EXPECT_EQ(supplier.entryType, "f");
    EXPECT_EQ(supplier.birthTown, "Como");
    EXPECT_TRUE(nextYearHas("00051"));

    // A customer keeps no birth data; the next year's id taken is told in the result.
    OwnHandle next(NextYearChart());
    // The counter is at 51, so the customer will get 00052. Occupying that id in the next year's
    // chart makes the copy impossible while the current year's save succeeds.
    ASSERT_EQ(next.status(), 0);
    core::ChartEntryRecord other;
    other.description = "Altro";
    ASSERT_EQ(core::store::Add("00052", other, next), 0);
    next.Close(0);
    const accounts::PartyRegistrationResult customer =
        accounts::RegisterPartyEntry(Party("Bianchi Srl"));
    ASSERT_TRUE(customer.save.saved());
    EXPECT_EQ(customer.nextYear, accounts::NextYearCopy::IdTaken);
    EXPECT_EQ(Entry("00052").birthTown, "");
    EXPECT_EQ(Entry("00052").fullCode, "0000100052");
}

// A rename and a change of party draw no id, so two writes are expected here against the four of a
// registration in one year.
TEST_F(ChartOperationsTest, ChangesAreWholeOrAbsent) {
    AddEntry("00060", "Spese generali", "m", "00060", "c");
    AddEntry("00062", "Rossi Mario", "c", "00001");
    ExpectWholeOrAbsent(
        *messages, 2, [] { return accounts::RenameChartEntry("00060", "Spese varie").outcome; },
        [&] { EXPECT_EQ(Entry("00060").description, "Spese generali"); });
    EXPECT_EQ(Entry("00060").description, "Spese varie");
    // Renaming leaves the full code as it was: 00060 + 00000 for a master.
    EXPECT_EQ(Entry("00060").fullCode, "0006000000");

    ExpectWholeOrAbsent(
        *messages, 2,
        [&] { return accounts::ChangePartyEntry("00062", Party("Rossi Mario Srl")).outcome; },
        [&] { EXPECT_EQ(Entry("00062").town, ""); });
    EXPECT_EQ(Entry("00062").description, "Rossi Mario Srl");
    EXPECT_EQ(Entry("00062").town, "Milano");
    EXPECT_EQ(accounts::ChangePartyEntry("00060", Party("Nome")).outcome,
              ChartSaveOutcome::EntryMissing)
        << "a master is no customer";
}

// Another handle holds the lock on the counter record, so neither a chart entry nor a party can
// draw an id: both must give up with ArchiveInUse, write nothing and leave the counter at 50.
TEST_F(ChartOperationsTest, ACounterLockedElsewhereWritesNothing) {
    // A short limit keeps the two refused saves from waiting long. It applies beyond this test, so
    // it is set again at the end.
    core::SetLockWaitLimit(50ms);
    OwnHandle otherWorkstation(core::YearArchiveName("pr"));
    ASSERT_EQ(otherWorkstation.status(), 0);
    ASSERT_EQ(core::store::TryLock(otherWorkstation, "conto"), 0);
    EXPECT_EQ(accounts::RegisterChartEntry({.description = "Spese", .master = true}).outcome,
              ChartSaveOutcome::ArchiveInUse);
    EXPECT_EQ(accounts::RegisterPartyEntry(Party("Verdi")).save.outcome,
              ChartSaveOutcome::ArchiveInUse);
    EXPECT_EQ(IdOf("Spese"), "");
    EXPECT_EQ(IdOf("Verdi"), "");
    EXPECT_EQ(CounterValue("conto"), 50);
    EXPECT_EQ(messages->texts(),
              (std::vector<QString>(2, core::ArchiveInUseText(core::gYear + core::gCompanyCode + "pr"))))
        << "each save tells it once, its lock given up";
    messages->shown.clear();
    // The save has already shown the message, so telling the outcome must return false without
    // adding a second one.
    EXPECT_FALSE(accounts::TellChartSaveOutcome({ChartSaveOutcome::ArchiveInUse}, {}));
    EXPECT_TRUE(messages->shown.empty()) << "the window does not tell it again";
    otherWorkstation.Close(0);
    core::SetLockWaitLimit(10000ms);
}

// Looking for a duplicate before taking the counter's lock is not enough, since another process
// may commit the same name in between. The save must look again once its own batch has begun, and
// then refuse.
TEST_F(ChartOperationsTest, TwoWorkstationsRegisteringOneDescriptionStoreItOnce) {
    AddEntry("00060", "Spese generali", "m", "00060", "c");
    // Brings the counter level with the master written directly above, so a free id is at hand and
    // the name is the sole reason to refuse.
    SetCounter("conto", 60);
    const struct {
        const char* description;
        std::function<ChartSaveOutcome(const QString&)> save;
    } cases[] = {
        {"Mastro doppio",
         [](const QString& d) {
             return accounts::RegisterChartEntry({.description = d, .master = true, .nature = "c"})
                 .outcome;
         }},
        {"Conto doppio",
         [](const QString& d) {
             return accounts::RegisterChartEntry(
                        {.description = d, .masterDescription = "Spese generali"})
                 .outcome;
         }},
        {"Cliente doppio",
         [this](const QString& d) { return accounts::RegisterPartyEntry(Party(d)).save.outcome; }},
    };
    // The other process writes under 00090, 00091 and 00092, well above the 00061 this process
    // would draw, so the two compete for the description and not for the id.
    int otherId = 90;
    for (const auto& c : cases) {
        const QString description = QString::fromUtf8(c.description);
        SCOPED_TRACE(c.description);
        // The other workstation has written the description in a batch when this save begins,
        // and commits it once this save holds the counter's lock: the description is free
        // as long as this save has not taken its lock, and taken by the time its batch starts.
        const QString id = QStringLiteral("%1").arg(otherId++, 5, 10, QLatin1Char('0'));
        ChildProcess other([&](ChildProcess& self) {
            const OwnHandle chart(core::YearArchiveName("pc"));
            const OwnHandle counters(core::YearArchiveName("pr"));
            if (!chart.opened() || !counters.opened()) return;
            // Begun before the insertion, so the entry stays uncommitted until Commit below.
            isam::Batch batch(chart);
            core::ChartEntryRecord entry;
            entry.description = description;
            entry.entryType = "cc";
            self.Send(core::store::Add(id, entry, chart));
            // A lock obtained here means the save has not taken it yet, so it is released and
            // tried again. A refused lock means the save holds it, and the loop ends. Ready also
            // ends it, so a save that finishes without locking does not leave this process
            // looping.
            while (!self.Ready() &&
                   core::store::TryLock(counters, accounts::chart::kIdCounter) == 0) {
                core::store::Unlock(counters, accounts::chart::kIdCounter);
                std::this_thread::yield();
            }
            self.Send(batch.Commit());
            self.Receive();  // until the save has ended
        });
        // Waits until the other process has written its entry; starting the save earlier would not
        // test the overlap.
        ASSERT_EQ(other.Receive(), 0) << "written, not yet committed";
        EXPECT_EQ(c.save(description), ChartSaveOutcome::DescriptionTaken);
        // Releases the other process from its last Receive; its handles stay open until then. The
        // next line reads the status of the commit it sent before.
        other.Send(0);  // the save has ended
        EXPECT_EQ(other.Receive(), 0) << "committed";
        other.Wait();
        // The exact id also shows that the entry found is the other process's, not one stored by
        // this save.
        EXPECT_EQ(IdOf(description), id) << "the other workstation's entry, alone";
        EXPECT_EQ(CounterValue("conto"), 60) << "no number spent";
    }
    // The operations hand DescriptionTaken back to their caller and show no message for it
    // themselves.
    EXPECT_TRUE(messages->shown.empty());
}

}  // namespace
