// The deletion of a year of another company; after its last year, its fixed assets and its
// slot.
#include <sys/stat.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "companies/other_companies.h"
#include "companies/windows/deletion_window.h"
#include "companies/year_deletion.h"
#include "core/company_year_archives.h"
#include "core/records/company_record.h"
#include "core/records/withholding_budget_records.h"
#include "platform/control_characters.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/write_faults.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

const char* const kYearSuffixes[] = {"ct", "pc", "iv", "ia", "ic", "tt", "si",
                                     "sd", "sf", "pr", "cc", "cx", "ra", "bp"};

class DeletionTest : public YearsTest {
protected:
    void SetUp() override {
        // "Azienda AAAAAAAAA" has 2023 and 2024, each with its budget and backup date file.
        ASSERT_TRUE(core::CreateCompanyYearArchives("2023", "AC"));
        for (const char* year : {"2023", "2024"}) {
            ASSERT_EQ(
                core::store::CreateByName<core::ForecastBudgetRecord>(Archive(year, "AC", "bp")),
                0);
            QFile backup(Archive(year, "AC", "BK.DAT"));
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
        }
    }

    void Choose(cancella& window, const QString& year) {
        window.Combo1->setCurrentIndex(window.Combo1->findText("Azienda AAAAAAAAA"));
        window.Combo1Click();
        window.Combo2->setCurrentIndex(window.Combo2->findText(year));
    }

    void ExpectYearGone(const char* year) {
        for (const char* suffix : kYearSuffixes)
            EXPECT_FALSE(Exists(Archive(year, "AC", suffix))) << year << suffix;
        EXPECT_FALSE(QFile::exists(Archive(year, "AC", "BK.DAT"))) << year;
    }
};

TEST_F(DeletionTest, TheCompanyInUseIsNeverListed) {
    cancella window;
    QStringList names;
    for (int i = 0; i < window.Combo1->count(); ++i) names << window.Combo1->itemText(i);
    EXPECT_EQ(names, QStringList{"Azienda AAAAAAAAA"});
    Choose(window, "2023");
    EXPECT_EQ(window.Combo2->count(), 2);
}

TEST_F(DeletionTest, OneOfTwoYearsKeepsTheAssetsAndTheSlotTheLastFreesThem) {
    {
        cancella window;
        Choose(window, "2023");
        window.command1->click();
        EXPECT_EQ(messages.texts(),
                  (std::vector<QString>{"Confermare la cancellazione ?",
                                        "Riconfermare la cancellazione. I dati saranno "
                                        "completamente persi."}));
        EXPECT_EQ(messages.shown[0].style, 292);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    ExpectYearGone("2023");
    EXPECT_TRUE(Exists(Archive("2024", "AC", "ct")));
    EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
    EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");

    EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::CompanyDeleted);
    ExpectYearGone("2024");
    EXPECT_FALSE(Exists(core::gDataDir + "ACba"));
    const core::CompanyRecord slot = Company("AC");
    EXPECT_TRUE(slot.companyName.isEmpty());
    EXPECT_EQ(slot.slotUsed, 1);
    EXPECT_EQ(slot.slotActive, 0);
    EXPECT_TRUE(slot.password.isEmpty());
    EXPECT_EQ(core::store::CompanyInUse().companyName, "Azienda di prova");
}

TEST_F(DeletionTest, AYearBeyondTheListKeepsTheCompany) {
    ASSERT_TRUE(core::CreateCompanyYearArchives("2040", "AC"));
    EXPECT_EQ(DeleteCompanyYear("AC", "2023"), DeletionResult::YearDeleted);
    EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::YearDeleted);
    EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
    EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");
}

TEST_F(DeletionTest, AnAnswerOtherThanYesOrAMissingChoiceDeletesNothing) {
    cancella window;
    window.command1->click();
    window.Combo1->setCurrentIndex(window.Combo1->findText("Azienda AAAAAAAAA"));
    window.Combo1Click();
    window.command1->click();
    Choose(window, "2023");
    messages.answers = {core::kAnswerNo};
    window.command1->click();
    messages.answers = {core::kAnswerYes, core::kAnswerNo};
    window.command1->click();
    EXPECT_EQ(messages.texts(),
              (std::vector<QString>{"Non è stata selezionata l'azienda",
                                    "Non è stato selezionato l'anno",
                                    "Confermare la cancellazione ?",
                                    "Confermare la cancellazione ?",
                                    "Riconfermare la cancellazione. I dati saranno "
                                    "completamente persi."}));
    EXPECT_EQ(OwnBeeps(), 2);  // the two refusals, besides the message windows' own
    EXPECT_TRUE(Exists(Archive("2023", "AC", "ct")));
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(DeletionTest, AFailedDeletionIsReportedAndKeepsTheSlot) {
    ASSERT_EQ(DeleteCompanyYear("AC", "2023"), DeletionResult::YearDeleted);
    // A lock file that cannot be removed: the deletion of "si" fails.
    const QString locks = Archive("2024", "AC", "si") + ".ISF";
    QFile::remove(locks);
    ASSERT_TRUE(QDir().mkpath(locks + "/dentro"));

    EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::Failed);
    EXPECT_FALSE(messages.shown.empty());
    EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
    EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");
    // The year has left the lists (its record went first) and stays offered for deletion with
    // what is left of it, so that its deletion can be done again.
    EXPECT_TRUE(Exists(Archive("2024", "AC", "ct")));
    EXPECT_EQ(CompanyYears("AC", kFirstListedYear, kLastListedYear), QStringList{});
    EXPECT_EQ(YearsToDelete("AC"), QStringList{"2024"});

    QDir(locks).removeRecursively();
    EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::CompanyDeleted);
    ExpectYearGone("2024");
    EXPECT_FALSE(Exists(core::gDataDir + "ACba"));
}

// Something another user put at a name a year's deletion removes, which it cannot remove (a
// folder) or open (at a lock file): the deletion stops, the message names the file, what stands
// there and what to do - never a bare "Errore: 14" -, and the deletion goes through once the
// thing is removed.
TEST_F(DeletionTest, WhatStandsInTheWayOfADeletionIsNamedWithWhatToDo) {
    const struct {
        const char* what;
        const char* suffix;  // the year's entry: "2024AC" and this
        const char* told;    // what stands there, as the message says
        bool folder;         // else a pipe
    } cases[] = {
        {"a folder at a register's database", "ia.ISD", "una cartella", true},
        {"a folder at a register's layout file", "ia.ISM", "una cartella", true},
        {"a folder at the company-year archive's database", "ct.ISD", "una cartella", true},
        {"a folder at the company-year archive's layout file", "ct.ISM", "una cartella", true},
        {"a folder at the forecast budget's lock file", "bp.ISF", "una cartella", true},
        {"a pipe at a lock file", "si.ISF", "una pipe", false},
        {"a folder at the last-backup date", "BK.DAT", "una cartella", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = core::gDataDir + "2024AC" + c.suffix;
        QFile::remove(path);
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(path + "/dentro"));
        else
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        messages.shown.clear();

        EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::Failed);
        const QString quoted =
            "\"" + platform::ReadableName(QDir::toNativeSeparators(path)) + "\"";
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{"Al posto del file " + quoted + " c'è " + c.told +
                                       ": il programma non lo elimina e l'operazione resta "
                                       "incompleta.\r\rEliminare " +
                                       quoted + " dalla cartella dei dati e riprovare."});
        EXPECT_EQ(YearsToDelete("AC"), (QStringList{"2023", "2024"}));

        if (c.folder) QDir(path).removeRecursively(); else QFile::remove(path);
        EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::YearDeleted);
        ExpectYearGone("2024");
        ASSERT_TRUE(core::CreateCompanyYearArchives("2024", "AC"));
        ASSERT_EQ(core::store::CreateByName<core::ForecastBudgetRecord>(Archive("2024", "AC", "bp")),
                  0);
        QFile backup(Archive("2024", "AC", "BK.DAT"));
        ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    }
}

TEST_F(DeletionTest, AYearWhoseRecordDoesNotOpenStillKeepsTheAssetsAndTheSlot) {
    // 2023's company-year record is on disk but cannot be opened as an archive.
    QFile broken(Archive("2023", "AC", "ct") + ".ISM");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not an archive");
    broken.close();

    EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::YearDeleted);
    ExpectYearGone("2024");
    EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
    EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");
}

TEST_F(DeletionTest, TheCompanyInUseCannotBeDeleted) {
    EXPECT_EQ(DeleteCompanyYear("AB", data().year()), DeletionResult::Failed);
    EXPECT_TRUE(Exists(Archive(data().year(), "AB", "ct")));
}

TEST_F(DeletionTest, AFailedWriteIsAFailureAndTheWindowStaysToDoItAgain) {
    ASSERT_EQ(DeleteCompanyYear("AC", "2023"), DeletionResult::YearDeleted);
    cancella window;
    Choose(window, "2024");
    messages.shown.clear();
    FailEachWrite(3,  // the company-year record's removal and its commit, the slot
                  AcceptedByOk(window), [&](int failed) {
                      // A failure, told; the company still listed, to be deleted again.
                      EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");
                      EXPECT_EQ(Company("AC").slotActive, 1);
                      EXPECT_EQ(messages.shown.size(),
                                3u);  // the two confirmations and the failure
                      EXPECT_EQ(window.Combo1->currentText(), "Azienda AAAAAAAAA");
                      EXPECT_EQ(window.Combo2->currentText(), "2024");
                      if (failed < 3) {
                          // The company-year record kept, and with it the year.
                          core::CompanyYearRecord companyYear;
                          EXPECT_EQ(ReadFrom(Archive("2024", "AC", "ct"), "1", companyYear), 0);
                          EXPECT_EQ(YearsToDelete("AC"), QStringList{"2024"});
                      } else {
                          // The year is gone, but the slot still lists the company.
                          ExpectYearGone("2024");
                          EXPECT_FALSE(CompanyHasYears("AC"));
                      }
                      messages.shown.clear();
                  });
    // Done again, the deletion frees the slot.
    EXPECT_EQ(Company("AC").slotActive, 0);
    EXPECT_TRUE(Company("AC").companyName.isEmpty());
    EXPECT_FALSE(Exists(core::gDataDir + "ACba"));
}

TEST_F(DeletionTest, AYearADeletionLeftHalfRemovedIsOfferedAndKeepsTheCompanyTillItGoes) {
    // 2023's deletion stopped in the company-year archive's kill, after its layout file: the
    // year's other files gone, the database left, emptied first or not (an earlier version
    // of the program).
    for (const bool emptied : {true, false}) {
        SCOPED_TRACE(emptied ? "emptied" : "with its record");
        core::CompanyRecord company;
        company.companyName = QStringLiteral("Azienda AAAAAAAAA");
        company.slotUsed = company.slotActive = 1;
        ASSERT_EQ(core::store::Store(QStringLiteral("AC"), company), 0);
        for (const char* year : {"2023", "2024"})
            ASSERT_TRUE(core::CreateCompanyYearArchives(year, "AC"));
        for (const char* suffix : kYearSuffixes)
            if (QLatin1String(suffix) != QLatin1String("ct"))
                core::store::KillByName(Archive("2023", "AC", suffix));
        if (emptied) {
            const OwnHandle ct(Archive("2023", "AC", "ct"));
            ASSERT_EQ(core::store::Remove<core::CompanyYearRecord>("1", ct), 0);
        }
        ASSERT_TRUE(QFile::remove(Archive("2023", "AC", "ct") + ".ISM"));
        EXPECT_EQ(CompanyYears("AC", kFirstListedYear, kLastListedYear), QStringList{"2024"})
            << "no year to choose";
        EXPECT_EQ(YearsToDelete("AC"), (QStringList{"2023", "2024"})) << "both to delete";

        // The company keeps its slot while 2023's files stand.
        EXPECT_EQ(DeleteCompanyYear("AC", "2024"), DeletionResult::YearDeleted);
        EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
        cancella window;
        Choose(window, "2023");
        EXPECT_EQ(window.Combo2->count(), 1);
        window.command1->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(QDir(core::gDataDir).entryList({"*AC*"}), QStringList{}) << "nothing left";
        EXPECT_TRUE(Company("AC").companyName.isEmpty());
    }
}

TEST_F(DeletionTest, OkWithoutAYearDeletesOnlyACompanyNoneOfWhoseYearsIsLeft) {
    // The deletion of the last year stopped after the year was gone, before the slot was
    // freed; and a company whose only year lies beyond the list.
    const struct {
        const char* beyondTheList;  // a year of the company outside the window's list
        bool deleted;
    } cases[] = {{"2040", false}, {nullptr, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beyondTheList ? c.beyondTheList : "no year");
        for (const char* year : {"2023", "2024", "2040"})
            for (const char* suffix : kYearSuffixes)
                core::store::KillByName(Archive(year, "AC", suffix));
        if (c.beyondTheList) {
            ASSERT_TRUE(core::CreateCompanyYearArchives(c.beyondTheList, "AC"));
        }
        ASSERT_EQ(Company("AC").slotActive, 1);
        messages.shown.clear();

        cancella window;
        window.Combo1->setCurrentIndex(window.Combo1->findText("Azienda AAAAAAAAA"));
        window.Combo1Click();
        EXPECT_EQ(window.Combo2->count(), 0);
        window.command1->click();
        if (c.deleted) {
            EXPECT_EQ(messages.texts(),
                      (std::vector<QString>{"Confermare la cancellazione ?",
                                            "Riconfermare la cancellazione. I dati saranno "
                                            "completamente persi."}));
            EXPECT_EQ(window.result(), QDialog::Accepted);
            EXPECT_FALSE(Exists(core::gDataDir + "ACba"));
            EXPECT_EQ(Company("AC").slotActive, 0);
            EXPECT_TRUE(Company("AC").companyName.isEmpty());
        } else {
            EXPECT_EQ(messages.texts(), std::vector<QString>{"Non è stato selezionato l'anno"});
            EXPECT_NE(window.result(), QDialog::Accepted);
            EXPECT_TRUE(Exists(core::gDataDir + "ACba"));
            EXPECT_EQ(Company("AC").companyName, "Azienda AAAAAAAAA");
            EXPECT_EQ(DeleteCompanyWithoutYears("AC"), DeletionResult::Failed);
            EXPECT_TRUE(Exists(Archive(c.beyondTheList, "AC", "ct")));
        }
    }
}

}  // namespace
