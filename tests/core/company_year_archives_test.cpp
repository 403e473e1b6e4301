// The archive set of a company's year, and the parameters record helpers.
#include "core/company_year_archives.h"

#include <gtest/gtest.h>

#include "core/parameters.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "core/store/raw_records.h"
#include "core/store/session_records.h"
#include "core/store/whole_archives.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"

namespace {

namespace store = core::store;

// Checks what creating a company's year leaves on disk, and how the parameters record is read,
// copied and stored. The year tests run the creation in the fixture's data directory, then inspect
// the archives through handles of their own, by name, so they see what was written and not what
// the session remembers. ReadOne is their way in: it opens an archive, reads one record by id and
// returns it. The parameters tests work on the session's record instead, and need the parameters
// archive opened before they read or store.
template <class R>
R ReadOne(const QString& archive, const QString& id) {
    R record;
    const OwnHandle file(archive);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. After a failure the record is still returned, so the caller's own check may fail as
    // well.
    EXPECT_EQ(file.status(), 0) << archive.toStdString();
    EXPECT_EQ(ReadById(id, record, file), 0) << id.toStdString();
    return record;
}

TEST(CompanyYearArchives, ANewCompanysYear) {
    DataDirFixture data;
    MessageRecorder messages;
    ASSERT_TRUE(core::CreateCompanyYearArchives("2025", "AD"));
    EXPECT_TRUE(messages.shown.empty());
    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        EXPECT_TRUE(store::ExistsByName(core::YearArchiveName("2025", "AD", suffix))) << suffix;
    // The company's "ba" archive carries no year in its name, so the path is put together here and
    // not by YearArchiveName.
    EXPECT_TRUE(store::ExistsByName(data.path() + "ADba"));
    EXPECT_FALSE(store::ExistsByName(core::YearArchiveName("2025", "AD", "bp")));

    // Comparing the encoded forms covers all the encoded fields at once: record "1" must equal a
    // default one, with nothing filled in.
    EXPECT_TRUE(core::records::Encode(ReadOne<core::CompanyYearRecord>(
                    core::YearArchiveName("2025", "AD", "ct"), "1")) ==
                core::records::Encode(core::CompanyYearRecord{}));
    EXPECT_TRUE(core::records::Encode(ReadOne<core::VatBalancesRecord>(
                    core::YearArchiveName("2025", "AD", "si"), "1")) ==
                core::records::Encode(core::VatBalancesRecord{}));
    EXPECT_EQ(ReadOne<core::BankAccountRecord>(core::YearArchiveName("2025", "AD", "cc"), "99999")
                  .description,
              "Cassa contante");

    // The size pins the whole key set, while the loop below samples keys of different shapes; each
    // must be in the set and also stored in "pr" with a value of 0.
    const QStringList keys = core::NewCompanyCounterKeys();
    EXPECT_EQ(keys.size(), 61);
    for (const char* key : {"rr", "iv", "dati", "scaclitr", "codpag", "fv9", "prot1", "co5",
                            "regiv9", "regia1", "mcc", "ba", "mra"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
        EXPECT_EQ(ReadOne<core::CounterRecord>(core::YearArchiveName("2025", "AD", "pr"), key)
                      .counterValue,
                  0)
            << key;
    }
    // "conto" starts at 50 and not at 0, so the first value drawn from it is 51.
    EXPECT_EQ(ReadOne<core::CounterRecord>(core::YearArchiveName("2025", "AD", "pr"), "conto")
                  .counterValue,
              50);
}

// Whatever the list of a year's archives holds: each archive made with the year is made, in the
// list's order with the company's "ba" after "cx", holding exactly its starting records; an
// archive only its opener makes is not.
TEST(CompanyYearArchives, EveryArchiveOfTheListMadeWithTheYearIsMadeWithItsStartingRecords) {
    DataDirFixture data;
    MessageRecorder messages;
    QStringList created;
    ASSERT_TRUE(core::CreateCompanyYearArchives("2025", "AD", &created, core::WhenThere::Refuse));
    EXPECT_TRUE(messages.shown.empty());

    // The expectation is built from kYearArchives itself, so an archive added to that list is
    // covered here without a change to the test.
    QStringList expected;
    std::vector<std::pair<QString, QString>> suffixes;  // each archive made, with its suffix
    int withRecords = 0;
    for (const core::YearArchive& archive : core::kYearArchives) {
        const QString name = core::YearArchiveName("2025", "AD", archive.suffix);
        // An archive not made with the year must be absent, and is left out of both the expected
        // order and the record checks.
        if (!core::MadeWithTheYear(archive)) {
            EXPECT_FALSE(store::ExistsByName(name)) << archive.suffix;
            continue;
        }
        expected << name;
        suffixes.emplace_back(name, archive.suffix);
        // "ba" is put in by hand right after "cx", since the creation makes it at that point;
        // moving it would break the ordered comparison below.
        if (QLatin1String(archive.suffix) == QLatin1String("cx")) {
            expected << data.path() + "ADba";
            suffixes.emplace_back(data.path() + "ADba", "ba");
        }
    }
    EXPECT_EQ(created, expected) << "every archive made, in the order it was made";

    for (const auto& [name, suffix] : suffixes) {
        SCOPED_TRACE(name.toStdString());
        const core::StartingRecords starting = core::NewCompanyStartingRecords(suffix);
        // A map keeps one entry per id, so a repeated id shows as a smaller size: two records
        // under "1" would give 1 against 2.
        const std::map<QString, isam::Record> given(starting.records.begin(),
                                                    starting.records.end());
        EXPECT_EQ(given.size(), starting.records.size()) << "each id given once";
        withRecords += given.empty() ? 0 : 1;
        const OwnHandle file(name);
        ASSERT_TRUE(file.opened());
        std::map<QString, isam::Record> stored;
        // Reads the whole archive, so the comparison catches a surplus record as well as a missing
        // or different one.
        ASSERT_EQ(store::ReadRawRecords(file, stored), 0);
        EXPECT_TRUE(stored == given);
    }
    // Guards against an empty success: if the starting records came back empty and nothing was
    // stored, the comparisons above would still all agree.
    EXPECT_EQ(withRecords, 4) << "\"ct\", \"si\", \"cc\" and \"pr\"";
}

// Company "AB" already has its archives here. One is altered and one deleted, so a single creation
// must both keep what exists and fill the gap.
TEST(CompanyYearArchives, ExistingArchivesAreNeverOverwritten) {
    DataDirFixture data;
    MessageRecorder messages;
    const QString counters = core::YearArchiveName(data.year(), "AB", "pr");
    {
        // The value 321 marks the archive, as a newly made one would hold 50. The inner scope ends
        // the handle's life before the creation runs.
        const OwnHandle handle(counters);
        ASSERT_EQ(handle.status(), 0);
        ASSERT_EQ(store::Store("conto", core::CounterRecord{321, {}}, handle), 0);
    }
    ASSERT_EQ(store::KillByName(core::YearArchiveName(data.year(), "AB", "tt")), 0);

    ASSERT_TRUE(core::CreateCompanyYearArchives(data.year(), "AB"));
    EXPECT_EQ(ReadOne<core::CounterRecord>(counters, "conto").counterValue, 321);
    EXPECT_TRUE(store::ExistsByName(core::YearArchiveName(data.year(), "AB", "tt")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, ReadCopyAndWrite) {
    DataDirFixture data;
    MessageRecorder messages;
    // Resets the session's record, so that values it held earlier can't satisfy the checks after
    // the read.
    store::UseSessionParameters(core::ParametersRecord{});
    const store::OpenArchives open({store::Archive::Parameters});
    ASSERT_TRUE(core::ReadParametersRecord(1316));
    // A reference and not a copy: the checks at the end of the test use it to see what the store
    // did to the session's record, without reading again.
    const core::ParametersRecord& read = store::SessionParameters();
    EXPECT_EQ(read.initialised, 0);
    EXPECT_EQ(read.printFontName, "Courier New");
    EXPECT_EQ(read.printFontSize, 10);
    EXPECT_EQ(read.linesPerPage, 65);
    EXPECT_EQ(read.backupReminderDays, 1);
    EXPECT_EQ(read.notesMode, "1");

    // The copy carries everything but the fields no writer keeps.
    ChangeSessionParameters([](core::ParametersRecord& p) {
        // Fills fields that are kept next to fields that are dropped. In both lists element 0 is
        // lost in the copy, while elements 1 and 12 survive.
        p.reservedListA[0] = "zero";
        p.reservedListA[1] = "uno";
        p.reminderLetterLines[0] = "zero";
        p.reminderLetterLines[12] = "Distinti saluti";
        p.reservedBlock[3] = 4.5;
        p.reservedTexts3[9] = "x";
        p.reservedNumber = 8;
    });
    core::ParametersRecord written = core::WritableParameters(store::SessionParameters());
    EXPECT_EQ(written.reservedListA[0], "");
    EXPECT_EQ(written.reservedListA[1], "uno");
    EXPECT_EQ(written.reminderLetterLines[0], "");
    EXPECT_EQ(written.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(written.reservedBlock[3], 0);
    EXPECT_EQ(written.reservedTexts3[9], "");
    EXPECT_EQ(written.reservedNumber, 8);

    // Set on the copy alone, so the session's record still has 0 here. Finding 1 there afterwards,
    // and "zero" gone from reservedListA[0], shows that a successful store also makes the written
    // record the session's one.
    written.initialised = 1;
    EXPECT_TRUE(core::StoreParametersRecord(written, 1311, 1312));
    EXPECT_EQ(read.initialised, 1);
    EXPECT_EQ(read.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(read.reservedListA[0], "");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, AFailedReadIsToldApart) {
    DataDirFixture data;
    MessageRecorder messages;
    // Deleted before the archives are opened, so the opening already meets the missing file and
    // the read has nothing to work on.
    ASSERT_EQ(store::KillByName(data.path() + "param"), 0);
    core::ParametersRecord before;
    // A marker that differs from the 0 read in the test above, so a failed read that replaced the
    // session's record could be noticed.
    before.initialised = 1;
    store::UseSessionParameters(before);
    const store::OpenArchives open({store::Archive::Parameters});
    EXPECT_FALSE(core::ReadParametersRecord(1316));
    EXPECT_EQ(store::SessionParameters().initialised, 1);  // unchanged by the failed read
    // Fatal, because back() on an empty list is undefined.
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.texts().back().contains("Archivio: parametri"));
}

}  // namespace
