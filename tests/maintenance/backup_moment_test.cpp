// A backup of the whole folder while another workstation saves: a save over archives of two
// groups (a fixed asset's registration: the company's "ba" and the year's counters), a new
// company and a duplicate (the company list and the new company's archives) are each wholly in
// the zip or wholly out of it, whichever group the backup is reading when they are made.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <set>

#include "companies/company_duplication.h"
#include "companies/new_company.h"
#include "core/archive_catalogue.h"
#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_row_records.h"
#include "documents/document_save.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/depreciation_planning.h"
#include "isam/isam.h"
#include "isam/wait_budget.h"
#include "maintenance/backup.h"
#include "maintenance/grouped_inputs.h"
#include "maintenance/restore.h"
#include "maintenance_fixture.h"
#include "purchase_fixture.h"
#include "support/child_process.h"
#include "support/fixtures/session_records.h"

namespace maintenance::test {
namespace {

// What the other workstation says of a save it was asked for: waiting for another process
// (at most once, first), then how it ended.
constexpr std::int32_t kSaved = 0, kToldInUse = 1, kNotSaved = 2, kWaiting = 3;

// The groups of the folder, as the backup reads them.
const QStringList kGroups = {"Archivi comuni",        "Archivi dell'azienda AB",
                             "Azienda AB, anno 2023", "Azienda AB, anno 2024",
                             "Archivi dell'azienda AC", "Azienda AC, anno 2024"};

class BackupMomentTest : public MaintenanceTest {
protected:
    BackupMomentTest() {
        // Company AB has a second year beside the one in use.
        const QDir data(dir());
        for (const QString& file : data.entryList({"2024AB??.IS?"}, QDir::Files))
            EXPECT_TRUE(QFile::copy(dir() + file, dir() + "2023" + file.mid(4)));
        request.companyName = "ROSSI SRL";
        request.year = "2024";
        request.wholeDirectory = true;
    }

    // What the other workstation is told to do: end, register a fixed asset, make a new
    // company, duplicate the company in use, register a purchase.
    enum Command : std::int32_t { kEnd, kRegisterAsset, kNewCompany, kDuplicate, kPurchase };

    // AB of seven years, 2018 to 2024, each with the supplier and the account a purchase names
    // and the purchases' protocol counter at 0.
    void SevenYears() {
        AddPurchaseParties();
        const QDir data(dir());
        for (const QString& file : data.entryList({"2024AB??.IS?"}, QDir::Files)) {
            QFile::remove(dir() + "2023" + file.mid(4));
            for (int year = 2018; year < 2024; ++year)
                ASSERT_TRUE(QFile::copy(dir() + file, dir() + QString::number(year) + file.mid(4)));
        }
    }

    // Another workstation, in AB's 2024, that does what it is told, each save within `bound`
    // of waiting, until told to end.
    std::unique_ptr<ChildProcess> OtherWorkstation(std::chrono::milliseconds bound) {
        return Workstation([this, bound](ChildProcess& self) {
            data_->OpenSession("AB");
            ChangeCompanyInUse([](core::CompanyRecord& c) { c.companyName = "ROSSI SRL"; });
            core::SetLockWaitLimit(bound);
            int purchases = 0;
            for (int n = 1;; ++n) {
                const std::int32_t command = self.Receive();
                if (command == kEnd) break;
                bool waiting = false;
                isam::testing::WatchPauses([&](auto) {
                    if (!waiting) self.Send(kWaiting);
                    waiting = true;
                });
                messages.shown.clear();
                bool made = false;
                if (command == kPurchase)
                    made = documents::RegisterDocument(Purchase(++purchases)).outcome ==
                           documents::SaveOutcome::Saved;
                else if (command == kRegisterAsset)
                    made = fixed_assets::RegisterFixedAsset(Asset(n)) == fixed_assets::SaveResult::Saved;
                else if (command == kNewCompany)
                    made = companies::CreateNewCompany({QString("NUOVA %1").arg(n), {}, {}, {}}, "2024") ==
                           companies::NewCompanyResult::Created;
                else
                    made = companies::DuplicateCompany(QString("COPIA %1").arg(n)) ==
                           companies::DuplicationResult::Duplicated;
                isam::testing::WatchPauses({});
                const bool toldInUse =
                    messages.shown.size() == 1 &&
                    messages.shown[0].text.contains("in uso su un'altra postazione");
                self.Send(made ? kSaved : toldInUse ? kToldInUse : kNotSaved);
            }
        });
    }

    static fixed_assets::AssetData Asset(int n) {
        fixed_assets::AssetData asset;
        asset.description = QString("Bene %1").arg(n);
        asset.date = "01/01/2024";
        asset.cost = asset.amountToDepreciate = platform::Currency::FromDouble(1000);
        asset.rate = 20;
        asset.plan =
            fixed_assets::PlanDepreciation({asset.cost, {}, asset.cost, asset.rate, false, asset.date})
                .plan;
        return asset;
    }

    // What the folder that `zip` restores to holds: the ids of AB's fixed assets and the asset
    // counter of AB's 2024; its purchases' register lines and protocol counter; the companies
    // its company list lists, and those whose archives it holds.
    struct Restored {
        std::set<int> assets;
        int assetCounter = -1;
        std::size_t purchaseLines = 0;
        int protocolCounter = -1;
        std::set<QString> listed, withArchives;
    };
    static Restored RestoredFrom(const QString& zip) {
        QTemporaryDir out;
        const RestoreOutcome outcome = RestoreBackup({zip, out.path(), true});
        EXPECT_EQ(outcome.result, RestoreResult::Done) << RefusalReason(outcome).toStdString();
        Restored restored;
        for (const auto& [id, asset] : ArchiveRecords<core::FixedAssetRecord>(out.filePath("ABba")))
            restored.assets.insert(id.toInt());
        const auto counters = ArchiveRecords<core::CounterRecord>(out.filePath("2024ABpr"));
        if (const auto counter = counters.find("ba"); counter != counters.end())
            restored.assetCounter = counter->second.counterValue;
        if (const auto counter = counters.find("prot1"); counter != counters.end())
            restored.protocolCounter = counter->second.counterValue;
        restored.purchaseLines =
            ArchiveRecords<core::PurchaseVatRowRecord>(out.filePath("2024ABia")).size();
        restored.listed = Listed(out.path() + "/");
        for (const QString& file : QDir(out.path()).entryList({"*.ISD"}, QDir::Files)) {
            QString rest;
            const QString archive = file.chopped(4);
            const core::ArchiveKind* kind = core::FindArchiveKind(archive);
            if (core::SplitYearAndCompany(archive, &rest)) restored.withArchives.insert(archive.mid(4, 2));
            else if (kind && kind->scope == core::ArchiveScope::Company) restored.withArchives.insert(archive.left(2));
        }
        return restored;
    }
    // The companies the company list of `folder` lists.
    static std::set<QString> Listed(const QString& folder) {
        std::set<QString> codes;
        for (const auto& [code, company] : ArchiveRecords<core::CompanyRecord>(folder + "dataz"))
            if (!company.companyName.isEmpty()) codes.insert(code);
        return codes;
    }
    // The ids from 1 to n.
    static std::set<int> UpTo(int n) {
        std::set<int> ids;
        for (int i = 1; i <= n; ++i) ids.insert(i);
        return ids;
    }

    QTemporaryDir target;
    BackupRequest request;
};

// A fixed asset registered, a company made or duplicated on another workstation as the backup
// comes to each group, one backup for each: every zip restores with each asset under its
// counter and none beyond it, and with the archives of every company it lists and of no other.
TEST_F(BackupMomentTest, WhatAnotherWorkstationMakesAtAnyGroupIsInTheZipWhollyOrNotAtAll) {
    QStringList groups;
    request.zipPath = target.filePath("Backup.zip");
    ASSERT_EQ(RunBackup(request, {}, [&](const QString& group) { groups << group; }).result,
              BackupResult::Done);
    ASSERT_EQ(groups, kGroups) << "the common archives, then each company's own and its years";

    auto other = OtherWorkstation(std::chrono::milliseconds(300));
    const struct {
        const char* what;
        Command command;
    } cases[] = {{"a fixed asset", kRegisterAsset},
                 {"a new company", kNewCompany},
                 {"a duplicate", kDuplicate}};
    int zips = 0;
    for (const auto& c : cases) {
        int made = 0, inZips = 0;
        for (qsizetype k = 0; k < kGroups.size(); ++k) {
            SCOPED_TRACE(std::string(c.what) + " at " + kGroups[k].toStdString());
            const std::size_t assetsBefore =
                ArchiveRecords<core::FixedAssetRecord>(dir() + "ABba").size();
            const std::size_t listedBefore = Listed(dir()).size();
            request.zipPath = target.filePath(QString("Backup %1.zip").arg(++zips));
            std::int32_t said = -1;
            const BackupOutcome outcome = RunBackup(request, {}, [&](const QString& group) {
                if (group != kGroups[k]) return;
                // The backup goes on as soon as the save has ended, or waits for another
                // process: a save held up by what the backup holds is not waited for here.
                other->Send(c.command);
                said = other->Receive();
            });
            if (said == kWaiting) said = other->Receive();
            ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
            EXPECT_TRUE(said == kSaved || said == kToldInUse) << said;
            if (said == kSaved) ++made;

            const Restored restored = RestoredFrom(request.zipPath);
            EXPECT_EQ(restored.assets, UpTo(restored.assetCounter))
                << "every asset under the zip's counter, none beyond it";
            EXPECT_EQ(restored.listed, restored.withArchives)
                << "the archives of every company listed, and of no other";
            const bool inZip = c.command == kRegisterAsset
                                   ? restored.assets.size() > assetsBefore
                                   : restored.listed.size() > listedBefore;
            if (said == kSaved && inZip) ++inZips;
        }
        SCOPED_TRACE(c.what);
        EXPECT_GT(made, 0);
        EXPECT_LT(inZips, made) << "a save made once the backup had read its archives is not in it";
    }
    other->Send(kEnd);
}

// A save that commits over a year's counters and the company's own archives (a fixed asset's
// registration: its batch took both at its start, and holds the counters exclusively while it
// waits for the company's), met as the backup comes to the company: the backup waits for it
// holding nothing of the company - so that such a save goes on - and takes the company once it
// is free; the backup is made. (The other workstation holds "2024ABpr" and "ABba" as such a
// commit holds them, and lets go at the backup's first pause.)
TEST_F(BackupMomentTest, AYearsCountersHeldAsTheCompanyIsTakenAreWaitedForWithTheCompanyFree) {
    core::SetLockWaitLimit(std::chrono::milliseconds(400));
    const std::string counters = (dir() + "2024ABpr.ISD").toStdString();
    const std::string assets = (dir() + "ABba.ISD").toStdString();
    auto committing = Workstation([&](ChildProcess& self) {
        self.Receive();
        sqlite3 *db = nullptr, *own = nullptr;
        sqlite3_open_v2(counters.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_open_v2(assets.c_str(), &own, SQLITE_OPEN_READWRITE, nullptr);
        const int held = sqlite3_exec(own, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        HoldUntilLetGo(self,
                       held != SQLITE_OK
                           ? held
                           : sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                       [&] {
                           sqlite3_close(db);
                           sqlite3_close(own);
                       });
    });
    // Whether the backup (this process) holds no lock on a file of the company, neither of its
    // own archives nor of a year's (the system's list of the locks held: "1: POSIX ADVISORY
    // READ <pid> <major>:<minor>:<inode> <start> <end>").
    std::set<std::string> companyFiles;
    for (const QFileInfo& file : QDir(dir()).entryInfoList(QDir::Files)) {
        if (file.fileName().startsWith("AB") || file.fileName().mid(4, 2) == "AB") {
            struct stat info {};
            if (stat(QFile::encodeName(file.filePath()).constData(), &info) == 0)
                companyFiles.insert(":" + std::to_string(info.st_ino));
        }
    }
    const auto companyFree = [&] {
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 6 || fields[4].toLongLong() != getpid()) continue;
            const std::string file = fields[5].toStdString();
            if (companyFiles.count(file.substr(file.rfind(':')))) return false;
        }
        return true;
    };
    bool held = false, letGo = false;
    int pausesWithTheCompanyHeld = 0;
    isam::testing::WatchPauses([&](std::chrono::steady_clock::duration) {
        if (!held || letGo) return;
        if (!companyFree()) ++pausesWithTheCompanyHeld;
        else letGo = LetGo(*committing);
    });
    request.zipPath = target.filePath("Backup.zip");
    const BackupOutcome outcome = RunBackup(request, {}, [&](const QString& group) {
        if (group != "Archivi comuni") return;
        committing->Send(1);
        held = committing->Receive() == SQLITE_OK;
    });
    isam::testing::WatchPauses({});
    core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    EXPECT_TRUE(held);
    EXPECT_TRUE(letGo);
    EXPECT_EQ(pausesWithTheCompanyHeld, 0) << "the company's archives are free while it waits";
    ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    const Restored restored = RestoredFrom(request.zipPath);
    EXPECT_EQ(restored.assets, UpTo(restored.assetCounter));
}

// A company of seven years backed up whole while another workstation, as the backup comes to
// each group, registers a fixed asset and a purchase: each is made at once, none waiting for
// the backup (nothing of a company is held while the zip reads it), and the zip restores with
// each save wholly in it or wholly out.
TEST_F(BackupMomentTest, AFixedAssetAndAPurchaseAtEveryGroupAreMadeAtOnce) {
    SevenYears();
    auto other = OtherWorkstation(core::LockWaitLimit());
    request.zipPath = target.filePath("Backup.zip");
    QStringList groups;
    int made = 0, waited = 0;
    const BackupOutcome outcome = RunBackup(request, {}, [&](const QString& group) {
        groups << group;
        for (const Command command : {kRegisterAsset, kPurchase}) {
            SCOPED_TRACE(group.toStdString() + (command == kPurchase ? ": a purchase" : ": an asset"));
            other->Send(command);
            std::int32_t said = other->Receive();
            if (said == kWaiting) {
                ++waited;
                said = other->Receive();
            }
            EXPECT_EQ(said, kSaved);
            if (said == kSaved) ++made;
        }
    });
    other->Send(kEnd);
    ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    EXPECT_EQ(groups.size(), 11) << "the common archives, AB's own and seven years, AC's two";
    EXPECT_EQ(made, 2 * groups.size());
    EXPECT_EQ(waited, 0);
    const Restored restored = RestoredFrom(request.zipPath);
    EXPECT_EQ(restored.assets, UpTo(restored.assetCounter));
    EXPECT_EQ(int(restored.purchaseLines), restored.protocolCounter);
}

// Another workstation registers fixed assets and purchases one after another all through three
// backups of the whole folder with a company of seven years: none is refused, and every zip
// restores with each save wholly in it or wholly out.
TEST_F(BackupMomentTest, SavesAllThroughBackupsAreMadeAndWhollyInOrOut) {
    SevenYears();
    const QString stop = dir() + "basta";
    auto saver = Workstation([&](ChildProcess& self) {
        data_->OpenSession("AB");
        std::int32_t made = 0, refused = 0;
        for (int n = 1;; ++n) {
            messages.shown.clear();
            const bool asset =
                fixed_assets::RegisterFixedAsset(Asset(n)) == fixed_assets::SaveResult::Saved;
            const bool purchase =
                documents::RegisterDocument(Purchase(n)).outcome == documents::SaveOutcome::Saved;
            made += int(asset) + int(purchase);
            refused += int(!asset) + int(!purchase);
            if (n == 1) self.Send(refused);
            if (QFile::exists(stop)) break;
        }
        self.Send(made);
        self.Send(refused);
    });
    ASSERT_EQ(saver->Receive(), 0);
    QStringList zips;
    for (int b = 1; b <= 3; ++b) {
        request.zipPath = target.filePath(QString("Backup %1.zip").arg(b));
        const BackupOutcome outcome = RunBackup(request);
        ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
        zips << request.zipPath;
    }
    QFile(stop).open(QIODevice::WriteOnly);
    const std::int32_t made = saver->Receive();
    EXPECT_EQ(saver->Receive(), 0) << "no save refused";
    EXPECT_GT(made, 2);
    for (const QString& zip : zips) {
        SCOPED_TRACE(zip.toStdString());
        const Restored restored = RestoredFrom(zip);
        EXPECT_EQ(restored.assets, UpTo(restored.assetCounter));
        EXPECT_EQ(int(restored.purchaseLines), restored.protocolCounter);
    }
}

// Fixed assets registered on another workstation while the backup copies the years of a company
// of many years, one after another: no save waits for the copy - nothing of the company's own
// archives is held while its years are copied - and the zip holds each in the company's archive
// and in its year's counters alike, the year copied again once they are held.
TEST_F(BackupMomentTest, SavesBesideTheCopyOfAManyYearCompanyWaitForNothingAndAreInTheZipWhole) {
    SevenYears();
    const std::size_t before = ArchiveRecords<core::FixedAssetRecord>(dir() + "ABba").size();
    auto other = OtherWorkstation(std::chrono::milliseconds(10000));
    request.zipPath = target.filePath("Backup.zip");
    std::vector<std::int32_t> said;
    testing::OnYearCopied([&](const BackupGroup& year) {
        if (year.companyCode != "AB" || year.year == "2024" || said.size() >= 3) return;
        other->Send(kRegisterAsset);
        said.push_back(other->Receive());
    });
    const BackupOutcome outcome = RunBackup(request);
    testing::OnYearCopied({});
    other->Send(kEnd);
    ASSERT_EQ(outcome.result, BackupResult::Done) << BackupStopText(outcome).toStdString();
    EXPECT_EQ(said, (std::vector<std::int32_t>{kSaved, kSaved, kSaved}))
        << "a save waited for the copy of the years";
    const Restored restored = RestoredFrom(request.zipPath);
    EXPECT_EQ(restored.assets, UpTo(restored.assetCounter));
    EXPECT_EQ(restored.assets.size(), before + 3) << "saves made before the company was taken";
}

}  // namespace
}  // namespace maintenance::test
