// The registration of withholding entries: the computation, the save's numbering and
// refusals, the save met by a failing write at each step, by a lock held elsewhere and by a
// second workstation saving at the same time, and the window's wiring.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/record_lock_wait.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/record_locks.h"
#include "core/store/session_archives.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/field_focus.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "platform/number_edit.h"
#include "support/child_process.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/write_faults.h"
#include "withholding_fixture.h"
#include "withholding_tax/computation.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/windows/entry_registration_window.h"

namespace withholding_tax {
namespace {

using namespace std::chrono_literals;

// The exact half cent goes towards the greater number, not away from zero: 0,25 at 10% gives 0,025
// and withholds 0,03, while -0,25 gives -0,025 and withholds -0,02. The amount not subject adds to
// what is paid and never to what is withheld: 100 at 20% with 50 pays 130.
TEST(ComputeWithholdingTest, WithheldRoundsHalfACentUpAndPaidIsWhatRemains) {
    const struct {
        double taxable, rate, notSubject, withheld, paid;
    } cases[] = {
        {1234.56, 20, 0, 246.91, 987.65},
        {100, 20, 50, 20.00, 130.00},
        {0.25, 10, 0, 0.03, 0.22},
        {-0.25, 10, 0, -0.02, -0.23},
        {0.125, 20, 0, 0.03, 0.095},
        {500, 0, 0, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxable);
        const Withholding w = ComputeWithholding(c.taxable, c.rate, c.notSubject);
        // Both sides are compared as Currency, so the binary error of a double such as 246.91
        // plays no part. What is paid is not rounded to the cent: 0,125 less 0,03 leaves 0,095.
        EXPECT_EQ(w.withheld, platform::Currency::FromDouble(c.withheld));
        EXPECT_EQ(w.paid, platform::Currency::FromDouble(c.paid));
    }
}

// The entry most tests save: 20% of 1234,56 is 246,912, so 246,91 is withheld and 987,65 paid. The
// name must be that of chart entry 00042 for the save to find its supplier.
WithholdingEntry Consulting(const QString& supplier = QStringLiteral("ROSSI & C.")) {
    return {QStringLiteral("15/03/2011"), supplier, 1234.56, 20, 0, QStringLiteral("Consulenza")};
}

using RegisterEntryTest = WithholdingTest;

TEST_F(RegisterEntryTest, TheEntryIsStoredUnderTheNextNumberWithTheComputedAmounts) {
    const EntrySave saved = RegisterEntry(Consulting());
    ASSERT_EQ(saved.result, EntrySaveResult::Saved);
    EXPECT_EQ(saved.id, "00000001");
    const core::WithholdingTaxRecord e = Entry("00000001");
    // The date is typed as day, month and year but stored with the year first, so that stored
    // dates sort as text.
    EXPECT_EQ(e.entryDate, "20110315");
    EXPECT_EQ(e.supplierId, "00042");
    // The key is the supplier's code followed by the stored date, so entries in its order are
    // grouped by supplier and run by date within each.
    EXPECT_EQ(e.supplierDateKey, "0004220110315");
    EXPECT_EQ(e.taxableAmount, 1234.56);
    EXPECT_EQ(e.notSubjectAmount, 0);
    EXPECT_EQ(e.withholdingRate, 20);
    EXPECT_EQ(e.withheldAmount, 246.91);
    EXPECT_EQ(e.paidAmount, 987.65);
    EXPECT_EQ(e.reason, "Consulenza");
    EXPECT_EQ(e.reserved10, 0);
    EXPECT_EQ(e.reserved11, "");
    EXPECT_EQ(e.reserved17, 0);
    // The counter keeps the last number used, not the next one free.
    EXPECT_EQ(CounterValue("mra"), 1);

    // An id already taken is passed over.
    SetCounter("mra", 5);
    // This entry takes number 6 while the counter stays at 5. The save tries 6, finds it taken and
    // uses 7, and the counter must then say 7, not 6, or the next save would start from a number
    // already passed.
    AddEntry("00000006", "20110316", "00042", 10, 2);
    EXPECT_EQ(RegisterEntry(Consulting()).id, "00000007");
    EXPECT_EQ(CounterValue("mra"), 7);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(RegisterEntryTest, ANameThatIsNoSupplierOrAnExhaustedNumberingWritesNothing) {
    const auto before = Snapshot();
    EXPECT_EQ(RegisterEntry(Consulting("Bianchi spa")).result, EntrySaveResult::NotSupplier);
    EXPECT_EQ(RegisterEntry(Consulting("Nessuno")).result, EntrySaveResult::NotSupplier);
    EXPECT_EQ(Snapshot(), before);
    // This is the last number that eight digits can hold. A second snapshot is needed because
    // setting the counter has itself changed what the first one recorded.
    SetCounter("mra", 99999999);
    const auto full = Snapshot();
    EXPECT_EQ(RegisterEntry(Consulting()).result, EntrySaveResult::Exhausted);
    EXPECT_EQ(Snapshot(), full);
    // An agent typed in full is a withholding supplier too.
    SetCounter("mra", 0);
    AddChartEntry("00044", "Agente Verdi", "ag", "00002");
    EXPECT_EQ(RegisterEntry(Consulting("Agente Verdi")).result, EntrySaveResult::Saved);
    // These refusals come back only as a result, without a message. Telling the user is left to
    // the window, as the tests of the window check.
    EXPECT_TRUE(messages->shown.empty());
}

// The amounts within the amounts' domain and the rate a percentage: the edge is stored, one
// step beyond is refused with its reason and writes nothing.
TEST_F(RegisterEntryTest, TheAmountsAndTheRateKeepToTheirDomains) {
    // The edge comes from the constant that sets the domain, so these cases follow it if it
    // changes. One cent is the smallest step between two amounts.
    const double widest = core::kLargestAmount, beyond = widest + 0.01;
    const struct {
        const char* name;
        double taxable, rate, notSubject;
        bool saved;
    } cases[] = {
        {"the widest amounts at 100%", widest, 100, widest, true},
        {"the smallest amounts at 0%", -widest, 0, -widest, true},
        {"a taxable one cent beyond", beyond, 20, 0, false},
        {"a not subject one cent below", 100, 20, -beyond, false},
        {"a rate beyond 100", 100, 100.01, 0, false},
        {"a rate below 0", 100, -0.01, 0, false},
    };
    // Saved cases add entries and move the counter, so the snapshot is taken afresh in each round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WithholdingEntry entry = Consulting();
        entry.taxable = c.taxable;
        entry.rate = c.rate;
        entry.notSubject = c.notSubject;
        messages->shown.clear();
        const auto before = Snapshot();
        const EntrySave saved = RegisterEntry(entry);
        if (!c.saved) {
            // Unlike a name that is no supplier, a value beyond its domain is told by
            // RegisterEntry itself, with a single message, and comes back as a plain failure.
            EXPECT_EQ(saved.result, EntrySaveResult::Failed);
            EXPECT_EQ(messages->texts(), std::vector<QString>{core::kBeyondDomainText});
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        ASSERT_EQ(saved.result, EntrySaveResult::Saved);
        const core::WithholdingTaxRecord stored = Entry(saved.id);
        EXPECT_EQ(stored.taxableAmount, c.taxable);
        EXPECT_EQ(stored.withholdingRate, c.rate);
        EXPECT_EQ(stored.notSubjectAmount, c.notSubject);
        // At 100% only the amount not subject is paid. At 0% both are, which gives twice the
        // smallest amount: what is paid may go beyond the limit that holds for the two amounts
        // typed. With these two rates nothing needs rounding, so the doubles can be compared
        // exactly.
        EXPECT_EQ(stored.paidAmount, c.notSubject + c.taxable * (100 - c.rate) / 100);
    }
}

TEST_F(RegisterEntryTest, AFailingWriteAtEachStepLeavesTheEntryAndTheCounterWholeOrAbsent) {
    AddEntry("00000001", "20110101", "00042", 10, 2);
    SetCounter("mra", 1);
    // Each write's failure is told with its archive and position: the counter's store, the
    // counter's own commit, the entry's add, the commit of the save.
    const struct {
        const char* archive;
        const char* position;
    } reports[] = {{"progressivi", "8110"}, {"progressivi", "8110"},
                   {"ritenute acconto", "8852"}, {"ritenute acconto", "8851"}};
    const auto before = Snapshot();
    EntrySave saved;
    // The first function makes one attempt and answers whether it was saved. The second looks at
    // what the attempt left behind when write n failed.
    FailEachWrite(
        int(std::size(reports)),
        [&] {
            saved = RegisterEntry(Consulting());
            return saved.result == EntrySaveResult::Saved;
        },
        [&](int n) {
            EXPECT_EQ(saved.result, EntrySaveResult::Failed);
            EXPECT_EQ(Snapshot(), before);
            // This has to stop the check when it fails, because the first message is read right
            // after it.
            ASSERT_EQ(messages->shown.size(), 1u) << "the failure is told once";
            // A failure past the end of the table is still checked for leaving nothing behind, but
            // has no row to be compared with.
            if (n <= int(std::size(reports))) {
                const QString& told = messages->shown[0].text;
                EXPECT_TRUE(told.contains(reports[n - 1].archive)) << told.toStdString();
                EXPECT_TRUE(told.contains(QStringLiteral("Posizione:  ") + reports[n - 1].position))
                    << told.toStdString();
            }
            messages->shown.clear();
        });
    EXPECT_EQ(Entry("00000002").withheldAmount, 246.91);
    // The failed attempts used up no number: the first save to succeed gets 00000002, right after
    // the entry that was there before.
    EXPECT_EQ(CounterValue("mra"), 2);
}

TEST_F(RegisterEntryTest, ACounterLockedElsewhereIsWaitedForThenNothingIsWritten) {
    const QString counters = core::YearArchiveName("pr");
    // The lock is held by another process with a handle of its own, as a second workstation would
    // hold it. After sending the outcome the child waits for a message that is never sent, and so
    // keeps the lock until it is killed.
    ChildProcess child([&](ChildProcess& self) {
        OwnHandle h(counters);
        if (!h.opened()) return;
        self.Send(core::store::TryLock(h, "mra"));
        self.Receive();
    });
    // A 0 says that the child has the lock. Saving before this answer could find the counter still
    // free.
    ASSERT_EQ(child.Receive(), 0);
    // The limit is shared by the whole process, so it is put back at the end for the tests that
    // follow. Fifty milliseconds keep the wait short.
    const auto limit = core::LockWaitLimit();
    core::SetLockWaitLimit(50ms);
    const auto before = Snapshot();
    EXPECT_EQ(RegisterEntry(Consulting()).result, EntrySaveResult::ArchiveInUse);
    EXPECT_EQ(Snapshot(), before);
    // The message names the archive by the open year, the company's code and its suffix.
    EXPECT_EQ(messages->texts(), std::vector<QString>{core::ArchiveInUseText(
                                     core::gYear + core::gCompanyCode + "pr")});
    child.Kill();
    core::SetLockWaitLimit(limit);
}

TEST_F(RegisterEntryTest, TwoWorkstationsSavingAtOnceGetEveryNumberOnce) {
    constexpr int kSaves = 50;
    const auto workstation = [&](ChildProcess& self) {
        // Each child opens the chart and the counters for itself. If that fails it sends -1, so
        // that the parent, which waits for a number, gets an answer and fails its comparison
        // instead of waiting on.
        if (core::store::OpenForSession(core::store::Archive::Chart, 0) != 0 ||
            core::store::OpenForSession(core::store::Archive::Counters, 0) != 0)
            return self.Send(-1);
        int saved = 0;
        for (int i = 0; i < kSaves; ++i)
            saved += RegisterEntry(Consulting()).result == EntrySaveResult::Saved;
        self.Send(saved);
    };
    // Both children are started before either is waited for, so their saves can overlap.
    ChildProcess first(workstation);
    ChildProcess second(workstation);
    EXPECT_EQ(first.Receive(), kSaves);
    EXPECT_EQ(second.Receive(), kSaves);
    first.Wait();
    second.Wait();
    QStringList expected;
    for (int i = 1; i <= 2 * kSaves; ++i) expected << core::ZeroPaddedKey(i, 8);
    // The ids must be 00000001 to 00000100 without a gap or a repeat. Two saves that read the same
    // counter value would leave one of them missing, and the counter would not stand at 100.
    EXPECT_EQ(EntryIds(), expected);
    EXPECT_EQ(CounterValue("mra"), 2 * kSaves);
}

// The window is shown and made the active one because the tests follow the keyboard focus, and Qt
// gives a focus widget only within the active window.
class RegraTest : public WithholdingTest {
protected:
    void SetUp() override {
        WithholdingTest::SetUp();
        window = std::make_unique<REGRA>();
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override {
        // The window goes first, while what the base fixture set up for it still exists.
        window.reset();
        WithholdingTest::TearDown();
    }
    // Types the entry's fields and leaves the last amount, as the user does.
    void Fill(const QString& date, const QString& supplier, double taxable) {
        window->text1->setText(date);
        window->text50->setText(supplier);
        window->text2->setValue(taxable);
        // The focus goes from the taxable amount to the rate and on to the amount not subject.
        // Values set by code are followed by these moves so that the window gets the same chance
        // to compute as when a user leaves a field.
        TabFrom(window->text2, window->text4);
        TabFrom(window->text4, window->text3);
        window->text6->setText(QStringLiteral("Consulenza"));
    }
    std::unique_ptr<REGRA> window;
};

TEST_F(RegraTest, ASaveClearsTheEntryButKeepsTheDateAndTheRate) {
    EXPECT_EQ(window->text1->text(), "20/06/2011");
    // The rate is already 20 in a new window, so Fill does not set it.
    EXPECT_EQ(window->text4->value(), 20);
    Fill("15/03/2011", "ROSSI & C.", 1234.56);
    EXPECT_EQ(window->text5->value(), 246.91);
    EXPECT_EQ(window->text7->value(), 987.65);
    EXPECT_TRUE(window->text5->isReadOnly());
    EXPECT_TRUE(window->text7->isReadOnly());
    window->command1->click();
    EXPECT_EQ(Entry("00000001").withheldAmount, 246.91);
    EXPECT_EQ(window->text50->text(), "");
    EXPECT_EQ(window->text6->text(), "");
    // The two computed amounts are cleared with the typed ones, otherwise they would show sums
    // that belong to no entry.
    for (auto* amount : {window->text2, window->text3, window->text5, window->text7})
        EXPECT_EQ(amount->value(), 0);
    EXPECT_EQ(window->text1->text(), "15/03/2011");
    EXPECT_EQ(window->text4->value(), 20);
    // With date and rate kept, the supplier is the first thing to type for the next entry, so the
    // focus goes there.
    EXPECT_EQ(QApplication::focusWidget(), window->text50);
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(RegraTest, RefusedSavesWriteNothingAndKeepEveryField) {
    // A missing supplier, a rate of 0 or a taxable amount of 0 is refused without a word. A
    // customer's name and a date that does not exist are told: 2011 is not a leap year and has no
    // 29 February.
    const struct {
        const char* date;
        const char* supplier;
        double taxable;
        double rate;
        const char* message;  // "" when the refusal is silent or only beeps
        bool beeps;
    } cases[] = {
        {"15/03/2011", "", 100, 20, "", false},
        {"15/03/2011", "ROSSI & C.", 100, 0, "", false},
        {"15/03/2011", "ROSSI & C.", 0, 20, "", false},
        {"15/03/2011", "Bianchi spa", 100, 20,
         "Fornitore non trovato: la descrizione è di un cliente", true},
        {"29/02/2011", "ROSSI & C.", 100, 20, "La data inserita non è valida", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplier + std::string(" ") + c.date);
        beeps = 0;
        messages->shown.clear();
        // The fields are set without being left, so the refusal has to come from the button's own
        // checks and not from those made on leaving a field.
        window->text4->setValue(c.rate);
        window->text50->setText(QString::fromUtf8(c.supplier));
        window->text1->setText(QString::fromLatin1(c.date));
        window->text2->setValue(c.taxable);
        window->command1->click();
        EXPECT_TRUE(EntryIds().isEmpty());
        // The refusal comes before a number is taken, so the counter has not moved either.
        EXPECT_EQ(CounterValue("mra"), 0);
        EXPECT_EQ(window->text50->text(), QString::fromUtf8(c.supplier));
        EXPECT_EQ(window->text2->value(), c.taxable);
        EXPECT_EQ(beeps > 0, c.beeps);
        // An empty text in the table stands for no message at all, not for a message without
        // words.
        const std::vector<QString> expected =
            *c.message ? std::vector<QString>{QString::fromUtf8(c.message)} : std::vector<QString>{};
        EXPECT_EQ(messages->texts(), expected);
    }
    messages->shown.clear();
    // With a valid entry but no number left, the window turns the result into its own message and
    // keeps what was typed.
    SetCounter("mra", 99999999);
    Fill("15/03/2011", "ROSSI & C.", 100);
    window->command1->click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{kNumberingExhausted});
    EXPECT_EQ(messages->shown.back().title, "Errore");
    EXPECT_TRUE(EntryIds().isEmpty());
    EXPECT_EQ(window->text2->value(), 100);
}

// A name that is no supplier's is refused on leaving with the reason: a customer's name
// says so; a name of nobody's says that no supplier has it.
TEST_F(RegraTest, LeavingTheSupplierFieldWithANameThatIsNoSupplierSaysWhyAndKeepsTheFocus) {
    window->text1->setText(core::gYearDateMask);  // only the year: today's date
    TabFrom(window->text1, window->text50);
    EXPECT_EQ(window->text1->text(), "20/06/2011");
    const struct {
        const char* typed;
        const char* told;
    } cases[] = {
        {"Bianchi spa", "Fornitore non trovato: la descrizione è di un cliente"},
        {"Nessuno", "Fornitore non trovato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        messages->shown.clear();
        window->text50->setText(QString::fromUtf8(c.typed));
        TabFrom(window->text50, window->text2);
        // Events still pending are handled first, so that the focus is looked at where it finally
        // rests.
        QApplication::processEvents();
        EXPECT_EQ(beeps, 2) << "the beep and the message's own";
        // The focus stays here, which also lets the next case type its name into the same field.
        EXPECT_EQ(QApplication::focusWidget(), window->text50);
        EXPECT_EQ(messages->texts(), std::vector<QString>{QString::fromUtf8(c.told)});
        EXPECT_EQ(messages->shown.back().title, "Errore");
    }
}

// The date opens on today within the open year; with the open year another, on that year
// for the day and month to be typed.
TEST_F(RegraTest, TheDateOpensWithinTheOpenYear) {
    EXPECT_EQ(window->text1->text(), "20/06/2011");
    // The clock moves to January 2012 while 2011 stays the open year. The window from SetUp
    // already has its date, so a second one is built to open under the new day.
    core::runtime::SetClock([] { return QDateTime(QDate(2012, 1, 10), QTime(9, 0)); });
    core::SetTodayFromClock();
    REGRA later;
    EXPECT_EQ(later.text1->text(), "__/__/2011");
    later.show();
    QApplication::setActiveWindow(&later);
    later.text1->setFocus();
    // Four digits are enough: they fill the blanks for day and month, pass over the bar between
    // them and leave the year as it is.
    QTest::keyClicks(later.text1, "3112");
    EXPECT_EQ(later.text1->text(), "31/12/2011");
    // The clock is put back to the day that the other tests expect, 20/06/2011.
    core::runtime::SetClock([] { return QDateTime(QDate(2011, 6, 20), QTime(10, 0)); });
    core::SetTodayFromClock();
}

TEST_F(RegraTest, TheKeypadDecimalKeyTypesACommaInTheTextFields) {
    for (QLineEdit* field : {window->text50, window->text6}) {
        field->setText(QStringLiteral("Rossi"));
        field->setFocus();
        // The event is built by hand to carry the keypad modifier together with the text of a
        // point: this is what tells the keypad's decimal key from the ordinary point.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
        QApplication::sendEvent(field, &key);
        // Setting the text leaves the cursor at its end, so the comma is added after the name.
        EXPECT_EQ(field->text(), "Rossi,") << field->objectName().toStdString();
    }
}

TEST_F(RegraTest, AFailedSaveKeepsEveryField) {
    Fill("15/03/2011", "ROSSI & C.", 1234.56);
    {
        // The second write of the save is made to fail. The fault lasts only for this block, so
        // the checks after it work on an archive that writes normally again.
        isam::testing::WriteFault fault(2, isam::kFailed);
        window->command1->click();
    }
    EXPECT_TRUE(EntryIds().isEmpty());
    // The failure is told once. The fields stay as typed, unlike after a save that succeeds, so
    // the user can press the button again.
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(window->text50->text(), "ROSSI & C.");
    EXPECT_EQ(window->text2->value(), 1234.56);
    EXPECT_EQ(window->text6->text(), "Consulenza");
}

TEST_F(RegraTest, TypedAmountsShowTheirCentsAndAPointIsADecimalPointWhereItCannotGroup) {
    // In 12.5 the point has one digit after it and cannot group thousands, so it is read as a
    // decimal point, while in 1.234,56 it groups. The third case pays 1234,56 - 246,91 + 0,50 =
    // 988,15.
    const struct {
        const char* taxable;
        const char* notSubject;
        int refused;  // keys refused with a beep
        const char* taxableShown;
        const char* withheld;
        const char* paid;
        double stored;  // the taxable amount of the entry
    } cases[] = {
        {"2000", "", 0, "2.000,00", "400,00", "1.600,00", 2000},
        {"12.5", "", 0, "12,50", "2,50", "10,00", 12.5},
        {"1.234,56", "0.5", 0, "1.234,56", "246,91", "988,15", 1234.56},
        // The widest amount of the value table.
        {"99999999999,99", "", 0, "99.999.999.999,99", "20.000.000.000,00", "79.999.999.999,99",
         99999999999.99},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taxable);
        // The fields are reached and filled by keys alone, since how typed text is read and shown
        // is what is tested. This also fixes the tab order: date, supplier, taxable amount, rate,
        // amount not subject.
        window->text1->setFocus();
        QTest::keyClick(window->text1, Qt::Key_Tab);
        QTest::keyClicks(window->text50, QStringLiteral("ROSSI & C."));
        QTest::keyClick(window->text50, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->text2);
        beeps = 0;
        QTest::keyClicks(window->text2, QString::fromUtf8(c.taxable));
        EXPECT_EQ(beeps, c.refused);
        QTest::keyClick(window->text2, Qt::Key_Tab);
        QTest::keyClick(window->text4, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->text3);
        // What is typed replaces the amount shown. Where the case gives no text no key is sent,
        // and the amount stays at zero.
        window->text3->selectAll();
        QTest::keyClicks(window->text3, QString::fromUtf8(c.notSubject));
        QTest::keyClick(window->text3, Qt::Key_Tab);
        EXPECT_EQ(window->text2->text(), QString::fromUtf8(c.taxableShown));
        EXPECT_EQ(window->text4->text(), "20") << "a rate shows no decimals it has not";
        EXPECT_EQ(window->text5->text(), QString::fromUtf8(c.withheld));
        EXPECT_EQ(window->text7->text(), QString::fromUtf8(c.paid));
        window->command1->click();
        // Each case saves one entry in a numbering that starts empty, so the ids run from 00000001
        // in the order of the table.
        const core::WithholdingTaxRecord entry = Entry(QString::number(++id).rightJustified(8, '0'));
        EXPECT_EQ(entry.taxableAmount, c.stored);
        EXPECT_EQ(window->text2->text(), "0,00") << "a cleared amount shows its cents";
    }
    EXPECT_TRUE(messages->shown.empty());
    // A twelfth whole digit is kept as typed, and leaving the field refuses it.
    window->text2->setFocus();
    window->text2->selectAll();
    QTest::keyClicks(window->text2, QStringLiteral("999999999999,99"));
    // The count was last set to 0 in the final round of the loop, so this says that neither that
    // save nor the keys typed since have beeped.
    EXPECT_EQ(beeps, 0);
    QTest::keyClick(window->text2, Qt::Key_Tab);
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{core::NumberLimitText(QStringLiteral("99.999.999.999,99"))});
    EXPECT_GT(beeps, 0);
    EXPECT_EQ(QApplication::focusWidget(), window->text2);
    // The text is still without its grouping points, just as it was typed, so the user can correct
    // the digit too many instead of typing the amount again.
    EXPECT_EQ(window->text2->text(), "999999999999,99");
}

}  // namespace
}  // namespace withholding_tax
