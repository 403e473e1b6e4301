// Files another office put in the data folder under the names of archives a creation would
// make - whole archives, a link, a pipe, a folder: a new company or a duplication passes their
// slot over, a new year is refused naming them, a chart copy makes nothing over them; whatever
// happens, they are left exactly as they were.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "companies/chart_copy.h"
#include "companies/company_duplication.h"
#include "companies/new_company.h"
#include "companies/new_year.h"
#include "companies/slot_claim.h"
#include "companies/windows/duplication_window.h"
#include "companies/windows/new_company_window.h"
#include "companies/windows/new_year_window.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "isam/isam.h"
#include "years_helpers.h"

using namespace companies;
using namespace years_test;

namespace {

namespace store = core::store;

// Foreign files are planted at archive names in the data folder, then a new company, a
// duplication, a new year or a chart copy is run over them. The helpers plant the files and answer
// their paths; Look takes a picture of those paths before the run and again after it, and the two
// must be equal. A creation of a company looks for another slot and is refused only when none is
// left, while a new year has fixed names and is refused at once. Leftovers of an unfinished create
// are the exception: they block nothing.
class FilesInTheWayTest : public YearsTest {
protected:
    // Another office's archives of `code`: its fixed assets and purchase lines of 2019, as
    // copied into the folder; the paths of their files.
    QStringList OtherOfficesArchives(const QString& code) {
        // The session's year is 2024, so a creation would not make this 2019 archive itself. That
        // the slot is still passed over shows that files of other years under the same code count
        // too.
        const QString lines = Archive("2019", code, "ia");
        const QString assets = core::gDataDir + code + "ba";
        EXPECT_EQ(store::CreateByName<core::PurchaseVatRowRecord>(lines), 0);
        EXPECT_EQ(store::CreateByName<core::FixedAssetRecord>(assets), 0);
        core::PurchaseVatRowRecord line;
        line.documentNumber = "F/12";
        for (const char* id : {"00000001", "00000002", "00000003"})
            EXPECT_EQ(WriteTo(lines, QString::fromLatin1(id), line), 0);
        core::FixedAssetRecord asset;
        asset.assetDescription = "Furgone";
        EXPECT_EQ(WriteTo(assets, "00001", asset), 0);
        // Two archives with three extensions each give six paths to compare.
        return FilesOf({lines, assets});
    }

    // Puts something at `path` as `what` says: "link" (to a file outside the folder), "dangling
    // link", "pipe", "folder"; answers `path`.
    QString Put(const QString& path, const char* what) {
        const QByteArray name = QFile::encodeName(path);
        const QString kind = QString::fromLatin1(what);
        if (kind == "link") {
            // The target holds known bytes and Look reads through the link, so a write that
            // followed the link would show up as a difference.
            QFile outside(outside_.filePath("victim"));
            EXPECT_TRUE(outside.open(QIODevice::WriteOnly));
            outside.write("kept outside");
            outside.close();
            EXPECT_EQ(symlink(QFile::encodeName(outside.fileName()).constData(), name.constData()),
                      0);
        } else if (kind == "dangling link") {
            // The target is never created here. If a creation followed the link and made it, Look
            // would report its bytes in place of "<nothing>".
            EXPECT_EQ(
                symlink(QFile::encodeName(outside_.filePath("none")).constData(), name.constData()),
                0);
        } else if (kind == "pipe") {
            // Opening a pipe for reading can block until a writer comes, so code that meets this
            // name has to look at its kind before opening it, as Look does.
            EXPECT_EQ(mkfifo(name.constData(), 0600), 0);
        } else {
            EXPECT_TRUE(QDir().mkdir(path));
        }
        return path;
    }

    // Gives every free slot but `kept` a company, in one batch.
    void FillSlotsBut(const QStringList& kept) {
        isam::Batch batch(store::Handle(store::Archive::Companies));
        // The codes are gathered first and rewritten afterwards, so the walk over the slots does
        // not run across records that are changing under it.
        QStringList codes;
        store::ForEachInOrder<core::CompanyRecord>(
            core::kIdIndex, [&](const core::CompanyRecord& slot, const QString& code) {
                if (slot.companyName.isEmpty() && !kept.contains(code)) codes << code;
            });
        for (const QString& code : codes) {
            core::CompanyRecord full;
            full.companyName = QStringLiteral("Azienda ") + code;
            full.slotUsed = full.slotActive = 1;
            ASSERT_EQ(store::Rewrite(code, full), 0);
        }
        ASSERT_EQ(batch.Commit(), 0);
    }

    // Makes a company as a new company (false) or a duplication (true); its answer, as an
    // enum value, and its code.
    struct Made {
        // Both flags stay false when the creation ended in some other way, such as a failed copy.
        bool made = false;
        bool inTheWay = false;
        QString code;
        QStringList files;
    };
    // The two result enums are folded into one shape, so that a table or a loop can run the same
    // checks on both ways of making a company. Only the new company is given its year; a
    // duplication takes the year of the company in use, also 2024 here.
    static Made Make(bool duplicate, const QString& name) {
        Made made;
        if (duplicate) {
            const DuplicationResult result = DuplicateCompany(name, &made.code, &made.files);
            made.made = result == DuplicationResult::Duplicated;
            made.inTheWay = result == DuplicationResult::FilesInTheWay;
        } else {
            const NewCompanyResult result =
                CreateNewCompany(NewCompanyData{name, {}, {}, {}}, "2024", &made.code, &made.files);
            made.made = result == NewCompanyResult::Created;
            made.inTheWay = result == NewCompanyResult::FilesInTheWay;
        }
        return made;
    }

    // A folder outside the data folder, where links lead.
    QTemporaryDir outsideFolder_;
    // Built from outsideFolder_'s path, so it has to be declared after it: members are initialised
    // in the order of their declaration.
    QDir outside_{outsideFolder_.path()};
};

TEST_F(FilesInTheWayTest, ANewCompanyOrADuplicationPassesOverTheSlotWithAnotherOfficesFiles) {
    // The planting is a function of the code because the slot to block is known only when its
    // round begins.
    const struct {
        const char* what;
        bool duplicate;
        std::function<QStringList(const QString& code)> put;
    } cases[] = {
        {"another office's archives, new company", false,
         [this](const QString& code) { return OtherOfficesArchives(code); }},
        {"another office's archives, duplication", true,
         [this](const QString& code) { return OtherOfficesArchives(code); }},
        {"a link at a chart's database", false,
         [this](const QString& code) {
             return QStringList{Put(Archive("2024", code, "pc") + ".ISD", "link")};
         }},
        {"a link leading nowhere at a layout file", true,
         [this](const QString& code) {
             // A check that follows links, such as QFile::exists, answers false for a link leading
             // nowhere, yet the name is taken and the slot must be passed over all the same.
             return QStringList{Put(Archive("2024", code, "ia") + ".ISM", "dangling link")};
         }},
        {"a pipe at the assets' lock file", false,
         [this](const QString& code) {
             // The lock file's name alone is taken here, with no database or layout file beside
             // it, so a test for a whole archive like Exists would find nothing.
             return QStringList{Put(core::gDataDir + code + "ba.ISF", "pipe")};
         }},
        {"a folder at a counters' database", true,
         [this](const QString& code) {
             return QStringList{Put(Archive("2024", code, "pr") + ".ISD", "folder")};
         }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The slot is asked for before anything is planted, since this is the one the creation
        // would otherwise take. Planting first would make the choice depend on the very check
        // under test.
        const QString blocked = ChooseNewCompanySlot();
        const QStringList planted = c.put(blocked);
        const Standing before = Look(planted);
        const core::CompanyRecord slotBefore = Company(blocked);

        // The round number keeps the names apart ("Nuova 1", "Nuova 2"), because a name already in
        // use is refused. Companies and planted files stay for the later rounds.
        const Made made = Make(c.duplicate, QStringLiteral("Nuova %1").arg(++round));
        ASSERT_TRUE(made.made);
        EXPECT_GT(made.code, blocked) << "the slot after is taken";
        EXPECT_TRUE(Exists(Archive("2024", made.code, "pc")));
        EXPECT_EQ(Look(planted), before) << "what stood there is left as it was";
        EXPECT_EQ(Company(blocked).companyName, slotBefore.companyName);
        EXPECT_EQ(Company(blocked).slotActive, slotBefore.slotActive);
        // No case plants anything at "ct", so an archive there could only come from a creation
        // that started in the blocked slot.
        EXPECT_FALSE(Exists(Archive("2024", blocked, "ct"))) << "nothing made beside them";
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(FilesInTheWayTest, WhenEveryFreeSlotHasFilesTheCreationIsRefusedNamingThem) {
    // AD and AE are the only slots without a company, and each then gets files: AD whole archives,
    // AE just a link leading nowhere. That leaves no slot to move on to.
    FillSlotsBut({"AD", "AE"});
    QStringList planted = OtherOfficesArchives("AD");
    planted << Put(Archive("2024", "AE", "pc") + ".ISD", "dangling link");
    const Standing before = Look(planted);

    for (const bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate ? "duplication" : "new company");
        const Made made = Make(duplicate, QStringLiteral("Nessun posto"));
        EXPECT_TRUE(made.inTheWay);
        // The refusal lists bare file names with their extension, not the full paths that were
        // planted.
        EXPECT_TRUE(made.files.contains("2019ADia.ISD")) << made.files.join(", ").toStdString();
        EXPECT_TRUE(made.files.contains("ADba.ISM"));
    }
    // Through the windows: told, with the files named.
    {
        APRIAZ window;
        window.text1->setText(QStringLiteral("Nessun posto"));
        window.Text5->setText(QStringLiteral("2024"));
        window.command1->click();
    }
    {
        DUPLICA window;
        // The window proposes a name by itself, so nothing has to be typed before the click.
        window.command1->click();
    }
    // The direct calls above show no message of their own. Index 0 is the new company's refusal, 1
    // the duplication's confirmation and 2 its refusal.
    ASSERT_EQ(messages.shown.size(), 3u);  // the duplication's confirmation, then its refusal
    for (const auto& shown : {messages.shown[0], messages.shown[2]}) {
        EXPECT_TRUE(shown.text.startsWith("Non si possono aprire più aziende: "))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains("\"2019ADia.ISD\"")) << shown.text.toStdString();
        EXPECT_EQ(shown.title, "Vemla");
    }
    EXPECT_EQ(Look(planted), before);
    // The refusal must also leave both slots free, with no claim on them and no archive begun.
    for (const char* code : {"AD", "AE"}) {
        EXPECT_TRUE(Company(code).companyName.isEmpty());
        EXPECT_EQ(Company(code).slotActive, 0);
        EXPECT_FALSE(Exists(Archive("2024", code, "ct")));
    }
}

TEST_F(FilesInTheWayTest, ACreateThatDidNotFinishIsNoHindranceToASlotAsToTheLibrary) {
    // What a create killed after its lock file (and an empty database) leaves: the library
    // would create there, and so a creation takes the slot. An archive it makes is made anew
    // there; another is left as it stands.
    const struct {
        const char* what;
        bool duplicate;
        const char* year;
        bool database;
    } cases[] = {
        {"an empty lock file of a chart it makes, new company", false, "2024", false},
        {"an empty lock file of a chart it makes, duplication", true, "2024", false},
        {"a lock file and an empty database of another year", false, "2021", true},
        {"an empty lock file of another year, duplication", true, "2021", false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString slot = ChooseNewCompanySlot();
        const QString chart = Archive(c.year, slot, "pc");
        // The lock file is planted in each case and the database only where the case asks for it;
        // the layout file never is, which is what marks the create as unfinished.
        QStringList planted = {chart + ".ISF"};
        if (c.database) planted << chart + ".ISD";
        for (const QString& path : planted) {
            // Opening for writing makes a file of zero length, and the object closes it at the end
            // of each pass.
            QFile empty(path);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        // Checks the premise before the run: if the library itself would not create here, taking
        // the slot would prove nothing about agreeing with it.
        ASSERT_EQ(isam::Creatable(chart.toStdString()), isam::kOk) << "the library would create";
        const Standing before = Look(planted);

        const Made made = Make(c.duplicate, QStringLiteral("Sopra %1").arg(++round));
        ASSERT_TRUE(made.made);
        EXPECT_EQ(made.code, slot) << "the slot is taken";
        // 2024 is the year being created, so its chart must now be whole. The 2021 files are at
        // names the creation does not make, so they must be unchanged to the byte. The year goes
        // through QString because comparing two char pointers would compare addresses.
        if (QString::fromLatin1(c.year) == "2024")
            EXPECT_TRUE(Exists(chart)) << "the chart made where the create had stopped";
        else
            EXPECT_EQ(Look(planted), before) << "another year's files left as they are";
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(FilesInTheWayTest, ANewYearOverFilesAtItsArchivesNamesIsRefusedNamingThem) {
    // The code and year are fixed here, unlike the slot cases: the year after 2024 for the company
    // in use, AB, can only be made under 2025AB names.
    const struct {
        const char* what;
        std::function<QStringList()> put;
        const char* named;
    } cases[] = {
        {"another office's purchase lines",
         [] {
             const QString lines = Archive("2025", "AB", "ia");
             EXPECT_EQ(store::CreateByName<core::PurchaseVatRowRecord>(lines), 0);
             // One record is written so that this is an archive with content, not the empty
             // remains that a new year may make again.
             EXPECT_EQ(WriteTo(lines, "00000007", core::PurchaseVatRowRecord{}), 0);
             return FilesOf({lines});
         },
         "2025ABia.ISD"},
        {"a link at the chart's database",
         [this] { return QStringList{Put(Archive("2025", "AB", "pc") + ".ISD", "link")}; },
         "2025ABpc.ISD"},
        {"a pipe at the counters' lock file",
         [this] { return QStringList{Put(Archive("2025", "AB", "pr") + ".ISF", "pipe")}; },
         "2025ABpr.ISF"},
        {"a folder at the deadlines' layout file",
         [this] { return QStringList{Put(Archive("2025", "AB", "sd") + ".ISM", "folder")}; },
         "2025ABsd.ISM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList planted = c.put();
        const Standing before = Look(planted);
        QStringList files;
        // The direct call gives the list of files and the window below gives the message. The
        // first refusal must change nothing, or the second would not meet the same state.
        EXPECT_EQ(OpenNextYear(&files), NewYearResult::FilesInTheWay);
        EXPECT_TRUE(files.contains(QString::fromLatin1(c.named))) << files.join(", ").toStdString();
        {
            APANNO window;
            window.command1->click();
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("\"%1\"").arg(c.named)))
            << messages.shown[0].text.toStdString();
        // Cleared so that the count of one message holds for the next case as well.
        messages.shown.clear();
        EXPECT_EQ(Look(planted), before);
        // The lock file is looked for because a create that broke off can leave it without a
        // layout file, which Exists would miss.
        EXPECT_FALSE(QFile::exists(Archive("2025", "AB", "ct") + ".ISF")) << "nothing created";
        // Each case uses the same year and company, so what one leaves behind would block the
        // next. Removing a link takes away the link itself and not its target; a folder needs
        // rmdir.
        for (const QString& path : planted)
            QDir(path).exists() ? QDir().rmdir(path) : QFile::remove(path);
    }
}

TEST_F(FilesInTheWayTest, ANewYearMakesAgainWhatItsOwnUnfinishedCreateLeft) {
    // A create killed after its lock file and its empty database: no layout file.
    const QString companyYear = Archive("2025", "AB", "ct");
    ASSERT_EQ(store::CreateByName<core::CompanyYearRecord>(companyYear), 0);
    // Taking the layout file away from a complete, empty archive gives the state of an interrupted
    // create.
    ASSERT_TRUE(QFile::remove(companyYear + ".ISM"));
    ASSERT_EQ(OpenNextYear(), NewYearResult::Created);
    core::CompanyYearRecord record;
    // Reading record "1" shows that the archive was not only completed but also filled for the new
    // year.
    EXPECT_EQ(ReadFrom(companyYear, "1", record), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FilesInTheWayTest, AChartCopyMakesNothingOverALinkAtTheTargetChart) {
    const QString chart = Archive("2024", "AC", "pc");
    // The target's own chart is removed first, so that the link is the only thing standing at its
    // names.
    ASSERT_EQ(store::KillByName(chart), 0);
    const QStringList planted = {Put(chart + ".ISD", "link")};
    const Standing before = Look(planted);
    // Gives the source chart an entry of its own, so that there is something to copy.
    ASSERT_EQ(store::Add("00051", ChartEntry("Costi generali", "m")), 0);

    CopyChartTo("AC", "2024", ChartCopyChoice{});
    EXPECT_EQ(Look(planted), before);
    EXPECT_FALSE(QFile::exists(chart + ".ISM")) << "no chart made beside the link";
    // The target's counter is still readable, since -1 would mean it was not, and it has kept its
    // value of 50.
    EXPECT_EQ(Counter("2024", "AC", "conto"), 50) << "nothing copied";
}

}  // namespace
