// The deletion of a year of another company, stopped at any of its disk calls - each removal
// of a file and each of the library's calls, the program killed after it, or the call failing
// - in a forked child as another workstation would be, then asked again by the user in the
// window: it ends as a deletion that was never stopped ends, the year's files all gone and,
// after the company's last year, its fixed assets and its slot too. Meanwhile the year is
// listed only while nothing of it has gone, and the choice of a company and year refuses it.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "companies/other_companies.h"
#include "companies/slot_archives.h"
#include "companies/windows/company_choice_window.h"
#include "companies/windows/deletion_window.h"
#include "companies/year_deletion.h"
#include "core/company_year_archives.h"
#include "core/records/withholding_budget_records.h"
#include "isam/isam.h"
#include "stopped_child.h"
#include "support/fixtures/own_handle.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

using isam::test::AtCall;

const QString kName = QStringLiteral("Azienda AAAAAAAAA");

class DeletionStopsTest : public YearsTest {
protected:
    // "AC" with the years given, each whole with a chart entry, a budget and a last-backup
    // date, its fixed assets and its slot listed; nothing else of it on disk.
    void Make(const QStringList& years) {
        for (const QString& archive : SlotArchivesOnDisk("AC"))
            ASSERT_EQ(core::store::KillByName(archive), 0) << qPrintable(archive);
        for (const QString& file : QDir(core::gDataDir).entryList({"????ACBK.DAT"}, QDir::Files))
            ASSERT_TRUE(QFile::remove(core::gDataDir + file));
        for (const QString& year : years) {
            ASSERT_TRUE(core::CreateCompanyYearArchives(year, "AC"));
            ASSERT_EQ(WriteTo(Archive(year, "AC", "pc"), "00051", ChartEntry("Cassa", "cc")), 0);
            ASSERT_EQ(
                core::store::CreateByName<core::ForecastBudgetRecord>(Archive(year, "AC", "bp")),
                0);
            QFile backup(Archive(year, "AC", "BK.DAT"));
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        }
        core::CompanyRecord company;
        company.companyName = kName;
        company.slotUsed = company.slotActive = 1;
        ASSERT_EQ(core::store::Store(QStringLiteral("AC"), company), 0);
    }

    // What the deletion decides: every file of the data folder under the code "AC", and the
    // slot.
    static QStringList State() {
        QStringList state;
        for (const QString& file : QDir(core::gDataDir).entryList(QDir::AllEntries | QDir::System |
                                                                  QDir::Hidden | QDir::NoDotAndDotDot))
            if (file.startsWith("AC") || file.mid(4, 2) == "AC") state << file;
        const core::CompanyRecord slot = Company("AC");
        state << QStringLiteral("slot: %1 %2 %3").arg(slot.companyName).arg(slot.slotUsed).arg(slot.slotActive);
        return state;
    }

    // The user's next deletion of the year in the window, as far as it goes: the company
    // chosen when it is listed, then the year when it is offered, or no year when none is.
    void AskAgain(const QString& year) {
        cancella window;
        const int company = window.Combo1->findText(kName);
        if (company < 0) return;
        window.Combo1->setCurrentIndex(company);
        window.Combo1Click();
        if (window.Combo2->count() > 0) {
            const int listed = window.Combo2->findText(year);
            if (listed < 0) return;  // the year is gone, the company has another
            window.Combo2->setCurrentIndex(listed);
        }
        window.command1->click();
        EXPECT_EQ(window.result(), QDialog::Accepted) << "the deletion asked again ends";
    }

    // The company and `year` chosen in the choice of a company and year.
    static void Choose(SCELTA& choice, const QString& year) {
        choice.Combo1->setCurrentIndex(choice.Combo1->findText(kName));
        choice.combo1Click();
        choice.Combo2->setCurrentIndex(choice.Combo2->findText(year));
        ASSERT_EQ(choice.Combo2->currentText(), year);
    }

    // The choice confirmed over a year that is not whole: refused, with the words that say to
    // delete it again while a file of it stands, and the company in use kept.
    void ExpectRefused(SCELTA& choice, const QString& year) {
        choice.command1->click();
        EXPECT_NE(choice.result(), QDialog::Accepted);
        EXPECT_EQ(core::gCompanyCode, "AB");
        ASSERT_EQ(messages.shown.size(), 1u);
        if (YearsToDelete("AC").contains(year)) {
            EXPECT_TRUE(messages.shown[0].text.contains("cancellati solo in parte"))
                << qPrintable(messages.shown[0].text);
        } else {
            EXPECT_EQ(messages.shown[0].text, "Archivi azienda non aperti");
        }
        messages.shown.clear();
    }

    // The ways of stopping a deletion, each a test of its own so that they run side by side
    // (tests/companies/CMakeLists.txt).
    enum class Stops { AtRemovals, AtLibraryCalls, ByPowerCuts };

    // Deletes `year` of "AC" (made with `years`) in a child stopped at each disk call of each
    // kind of `stops` in turn, then asks again: each time the end is that of the deletion not
    // stopped.
    void EveryStop(const QStringList& years, const QString& year, DeletionResult unstopped,
                   Stops stops) {
        Make(years);
        ASSERT_EQ(DeleteCompanyYear("AC", year), unstopped);
        const QStringList expected = State();
        const std::int32_t done = static_cast<std::int32_t>(unstopped);
        const auto deletion = [&] {
            return static_cast<std::int32_t>(DeleteCompanyYear("AC", year));
        };
        const struct {
            Stops stops;
            Calls calls;
            AtCall what;
            const char* name;
        } cases[] = {
            {Stops::AtRemovals, Calls::Removals, AtCall::KillAfterDoing, "killed after a removal"},
            {Stops::AtRemovals, Calls::Removals, AtCall::FailAfterDoing,
             "a removal failing when done"},
            {Stops::AtRemovals, Calls::Removals, AtCall::Refuse, "a removal refused"},
            {Stops::AtLibraryCalls, Calls::Library, AtCall::KillAfterDoing,
             "killed after a library call"},
            {Stops::AtLibraryCalls, Calls::Library, AtCall::FailAfterDoing,
             "a library call failing when done"},
            {Stops::ByPowerCuts, Calls::Library, AtCall::CutPower, "the power cut at a sync"}};
        for (const auto& c : cases) {
            if (c.stops != stops) continue;
            int calls = 0, stoppedHalfWay = 0;
            for (int n = 1;; ++n) {
                SCOPED_TRACE(::testing::Message() << c.name << ", call " << n);
                Make(years);
                const QStringList whole = State();
                SCELTA choice;  // the year chosen before the deletion, confirmed after it
                Choose(choice, year);
                bool hit = false;
                const std::int32_t result = RunStopped(c.calls, n, c.what, &hit, deletion);
                if (CompanyYears("AC", year.toInt(), year.toInt()).contains(year))
                    EXPECT_EQ(State(), whole) << "the year leaves the lists before anything goes";
                else
                    ExpectRefused(choice, year);
                if (c.what == AtCall::KillAfterDoing || c.what == AtCall::CutPower) {
                    const QString ct = Archive(year, "AC", "ct");
                    EXPECT_TRUE(OwnHandle(ct).opened() ||
                                isam::Creatable(ct.toStdString()) == isam::kOk)
                        << "the company-year archive whole, or nothing of it in the way of a "
                           "new year";
                }
                if (result == done) {
                    EXPECT_EQ(State(), expected) << "a deletion answered done is whole";
                } else if (State() != expected) {
                    ++stoppedHalfWay;
                }
                AskAgain(year);
                EXPECT_EQ(State(), expected);
                ExpectNoOlderState(messages);
                messages.shown.clear();
                if (!hit) {
                    EXPECT_EQ(result, done);
                    calls = n - 1;
                    break;
                }
            }
            // Every archive's files, or a batch and the slot's write (or their syncs).
            EXPECT_GT(calls, c.calls == Calls::Removals ? 3 * 16 : c.what == AtCall::CutPower ? 1 : 5)
                << c.name;
            EXPECT_GT(stoppedHalfWay, 0) << c.name;
        }
    }
};

TEST_F(DeletionStopsTest, AYearOfTwoStoppedAtAnyRemovalIsDeletedByTheNextDeletion) {
    EveryStop({"2023", "2024"}, "2023", DeletionResult::YearDeleted, Stops::AtRemovals);
}

TEST_F(DeletionStopsTest, AYearOfTwoStoppedAtAnyLibraryCallIsDeletedByTheNextDeletion) {
    EveryStop({"2023", "2024"}, "2023", DeletionResult::YearDeleted, Stops::AtLibraryCalls);
}

TEST_F(DeletionStopsTest, AYearOfTwoCutByThePowerAtAnySyncIsDeletedByTheNextDeletion) {
    EveryStop({"2023", "2024"}, "2023", DeletionResult::YearDeleted, Stops::ByPowerCuts);
}

TEST_F(DeletionStopsTest, TheLastYearStoppedAtAnyRemovalEndsWithTheCompanyDeleted) {
    EveryStop({"2024"}, "2024", DeletionResult::CompanyDeleted, Stops::AtRemovals);
}

TEST_F(DeletionStopsTest, TheLastYearStoppedAtAnyLibraryCallEndsWithTheCompanyDeleted) {
    EveryStop({"2024"}, "2024", DeletionResult::CompanyDeleted, Stops::AtLibraryCalls);
}

TEST_F(DeletionStopsTest, TheLastYearCutByThePowerAtAnySyncEndsWithTheCompanyDeleted) {
    EveryStop({"2024"}, "2024", DeletionResult::CompanyDeleted, Stops::ByPowerCuts);
}

}  // namespace
