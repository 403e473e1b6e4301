// A backup beside what another workstation is making - a new year, a new company, a duplicate,
// an archive made at its first use - stopped at its syncs in turn, as a frozen workstation
// leaves it: the creation is in use, never an incomplete archive; it is waited for within the
// bound, then named; once its maker goes on, the backup is made with the creation wholly in the
// zip or wholly out of it. A company list that another workstation's save holds is in use, never
// a company that is not listed.
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <set>

#include "companies/company_duplication.h"
#include "companies/new_company.h"
#include "companies/new_year.h"
#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/year_archives.h"
#include "isam/held_batch.h"
#include "isam/power_cut.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance_fixture.h"
#include "core/store/session_records.h"

namespace maintenance::test {
namespace {

// The bound of the waits, which the tests check them against.
constexpr std::chrono::milliseconds kBound{200};
// What the maker says when it stopped at its sync.
constexpr std::int32_t kStopped = 1000;

class BackupCreationTest : public MaintenanceTest {
protected:
    BackupCreationTest() { core::SetLockWaitLimit(kBound); }
    ~BackupCreationTest() override { core::SetLockWaitLimit(std::chrono::milliseconds(10000)); }

    // Another workstation making `make` in AB's 2024, stopped at its n-th sync until told to
    // go on: it says kStopped there, then 0 once made (that alone when it made fewer syncs).
    std::unique_ptr<ChildProcess> StoppedMaker(const std::function<bool()>& make, int n) {
        return Workstation([this, make, n](ChildProcess& self) {
            data_->OpenSession("AB");
            isam::test::PlanStopAtSync(n, [&] {
                self.Send(kStopped);
                self.Receive();
            });
            const bool made = make();
            isam::test::PlanStopAtSync(0, {});
            self.Send(made ? 0 : 1);
        });
    }

    // The whole folder backed up, `inUse` told of an archive held past the bound.
    BackupOutcome Backup(const QString& zip, const ArchiveInUseAnswer& inUse) {
        BackupRequest request;
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.wholeDirectory = true;
        request.zipPath = target.filePath(zip);
        return RunBackup(request, {}, {}, inUse);
    }

    // What a folder holds of its companies and years: each company listed, and each year of a
    // company whose "ct" holds its record "1", with every archive made with a year; and which
    // companies and years have any archive at all.
    struct Books {
        std::set<QString> listed, withArchives;
        std::set<QString> wholeYears, yearsWithArchives;
    };
    static Books BooksOf(const QString& folder) {
        Books books;
        for (const auto& [code, company] : ArchiveRecords<core::CompanyRecord>(folder + "dataz"))
            if (!company.companyName.isEmpty()) books.listed.insert(code);
        const QDir data(folder);
        for (const QString& file : data.entryList({"*.ISD"}, QDir::Files)) {
            QString rest;
            const QString archive = file.chopped(4);
            const core::ArchiveKind* kind = core::FindArchiveKind(archive);
            if (core::SplitYearAndCompany(archive, &rest)) {
                books.withArchives.insert(archive.mid(4, 2));
                books.yearsWithArchives.insert(archive.left(6));
            } else if (kind != nullptr && kind->scope == core::ArchiveScope::Company) {
                books.withArchives.insert(archive.left(2));
            }
        }
        for (const QString& year : books.yearsWithArchives) {
            const auto records = ArchiveRecords<core::CompanyYearRecord>(folder + year + "ct");
            bool whole = records.count("1") == 1;
            for (const core::YearArchive& archive : core::kYearArchives)
                if (archive.making != core::YearArchiveMaking::ByItsOpener)
                    whole = whole && QFileInfo::exists(folder + year + archive.suffix + ".ISM");
            if (whole) books.wholeYears.insert(year);
        }
        return books;
    }
    static Books RestoredBooks(const QString& zip) {
        QTemporaryDir out;
        const RestoreOutcome outcome = RestoreBackup({zip, out.path(), true});
        EXPECT_EQ(outcome.result, RestoreResult::Done) << RefusalReason(outcome).toStdString();
        return BooksOf(out.path() + "/");
    }

    // The folder made again as the installer makes it, the session of AB open.
    void FreshFolder() {
        data_.reset();
        data_ = std::make_unique<DataDirFixture>();
        data_->OpenSession("AB");
        core::CompanyRecord company = core::store::CompanyInUse();
        company.companyName = "ROSSI SRL";
        EXPECT_EQ(core::store::Store(QString("AB"), company), 0);
        core::store::KeepCompanyInUse(company);
    }

    QTemporaryDir target;
};

// Each creation stopped at every few syncs: a first backup, told not to wait on, is made (the
// creation not begun, or wholly out) or answers in use naming an archive the creation makes or
// holds - never an incomplete one; a second, waiting on, lets the maker go on at its first
// question and is made once it has ended. Every zip holds each company it lists and no other,
// and each year it holds whole or not at all.
TEST_F(BackupCreationTest, ACreationUnderWayIsInUseAndWhollyInTheZipOrOut) {
    const struct {
        const char* what;
        std::function<bool()> make;
        QStringList named;  // the archives the in-use answer may name (their names' start; any
                            // when none)
        int step;
    } cases[] = {
        {"a new year", [] { return companies::OpenNextYear() == companies::NewYearResult::Created; },
         {"2025AB", "2024ABpr"}, 13},
        {"a new company",
         [] {
             return companies::CreateNewCompany({"NUOVA SRL", {}, {}, {}}, "2024") ==
                    companies::NewCompanyResult::Created;
         },
         {}, 17},
        {"a duplicate",
         [] { return companies::DuplicateCompany("COPIA SRL") == companies::DuplicationResult::Duplicated; },
         {}, 19},
        {"an archive made at its first use",
         [] {
             return core::store::CreateByName<core::ForecastBudgetRecord>(
                        core::YearArchiveName("2024", "AB", "bp")) == isam::kOk;
         },
         {"2024ABbp"}, 1},
    };
    for (const auto& c : cases) {
        int stops = 0, inUse = 0;
        for (int n = 1;; n += c.step) {
            SCOPED_TRACE(std::string(c.what) + ", stopped at sync " + std::to_string(n));
            FreshFolder();
            const auto maker = StoppedMaker(c.make, n);
            if (maker->Receive() != kStopped) {
                EXPECT_EQ(maker->Receive(), ChildProcess::kGone);
                break;
            }
            ++stops;
            const BackupOutcome told = Backup("told.zip", {});
            if (told.result == BackupResult::ArchiveInUse) {
                ++inUse;
                EXPECT_TRUE(c.named.isEmpty() ||
                            std::any_of(c.named.begin(), c.named.end(), [&](const QString& name) {
                                return told.detail.startsWith(name);
                            }))
                    << told.detail.toStdString();
            } else {
                ASSERT_EQ(told.result, BackupResult::Done) << BackupStopText(told).toStdString();
                const Books zipped = RestoredBooks(target.filePath("told.zip"));
                EXPECT_EQ(zipped.listed, zipped.withArchives);
                EXPECT_EQ(zipped.wholeYears, zipped.yearsWithArchives);
            }
            bool letGo = false;
            const BackupOutcome waited = Backup("waited.zip", [&](const QString&) {
                if (!letGo) maker->Send(1);
                letGo = true;
                return true;
            });
            ASSERT_EQ(waited.result, BackupResult::Done) << BackupStopText(waited).toStdString();
            if (!letGo) maker->Send(1);
            EXPECT_EQ(maker->Receive(), 0) << "the creation did not end";
            maker->Wait();
            const Books zipped = RestoredBooks(target.filePath("waited.zip"));
            EXPECT_EQ(zipped.listed, zipped.withArchives);
            EXPECT_EQ(zipped.wholeYears, zipped.yearsWithArchives);
        }
        SCOPED_TRACE(c.what);
        EXPECT_GT(stops, 0);
        EXPECT_GT(inUse, 0) << "no stop left the creation under way";
    }
}

// The company list, or the year's company-year archive, held by another workstation's save as
// the backup looks the company and the year up: each backup is told in use naming it - never
// that the company or the year is not listed - and is made once the save has ended.
TEST_F(BackupCreationTest, ACompanyListOrYearInUseIsToldInUseNeverUnknown) {
    for (const char* held : {"dataz", "2024ABct"}) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(held) + (whole ? ", the whole folder" : ", the company"));
            BackupRequest request;
            request.companyName = "ROSSI SRL";
            request.year = "2024";
            request.wholeDirectory = whole;
            request.zipPath = target.filePath("held.zip");
            isam::test::HeldBatch writer({(dir() + held).toStdString()});
            ASSERT_TRUE(writer.holding());
            const BackupOutcome outcome = RunBackup(request);
            EXPECT_EQ(outcome.result, BackupResult::ArchiveInUse);
            EXPECT_EQ(BackupStopText(outcome),
                      QString("Il backup non è stato effettuato: l'archivio ") + held +
                          " è in uso su un'altra postazione. Riprovare tra qualche istante");
            EXPECT_TRUE(writer.Release());
            const BackupOutcome made = RunBackup(request);
            EXPECT_EQ(made.result, BackupResult::Done) << BackupStopText(made).toStdString();
        }
    }
}

// The backup window's check of the company and year chosen, the company list or the year held
// by another workstation's save: told in use, naming it - never "non è nell'elenco", never a
// bare beep - nothing backed up, the window open for another try; once the save has ended, the
// backup is made.
TEST_F(BackupCreationTest, TheWindowTellsACompanyListOrYearInUseAsInUse) {
    for (const char* held : {"dataz", "2024ABct"}) {
        SCOPED_TRACE(held);
        BACK1 window;
        ASSERT_TRUE(window.openFolder(target.path()));
        isam::test::HeldBatch writer({(dir() + held).toStdString()});
        ASSERT_TRUE(writer.holding());
        messages.shown.clear();
        window.command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, core::ArchiveInUseText(held));
        EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(writer.Release());
        messages.shown.clear();
        window.command1->click();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, "Operazione effettuata");
        for (const QString& file : QDir(target.path()).entryList(QDir::Files))
            QFile::remove(target.filePath(file));
    }
}

}  // namespace
}  // namespace maintenance::test
