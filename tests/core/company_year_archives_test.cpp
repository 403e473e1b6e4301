// The archive set of a company's year, and the parameters record helpers.
#include <gtest/gtest.h>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/company_year_archives.h"
#include "core/parameters.h"
#include "core/session.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

template <class R>
R ReadOne(const QString& archive, const QString& id) {
    R record;
    std::int32_t handle = 0;
    EXPECT_EQ(OpenArchive(archive, handle), 0) << archive.toStdString();
    EXPECT_EQ(ReadRecord(handle, 0, kReadFind, id, record), 0) << id.toStdString();
    CloseArchive(handle);
    return record;
}

TEST(CompanyYearArchives, ANewCompanysYear) {
    DataDirFixture data;
    MessageRecorder messages;
    ASSERT_TRUE(CreateCompanyYearArchives("2025", "AD"));
    EXPECT_TRUE(messages.shown.empty());
    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        EXPECT_TRUE(ArchiveExists(YearArchiveName("2025", "AD", suffix))) << suffix;
    EXPECT_TRUE(ArchiveExists(data.path() + "ADba"));
    EXPECT_FALSE(ArchiveExists(YearArchiveName("2025", "AD", "bp")));

    EXPECT_TRUE(records::Encode(ReadOne<CompanyYearRecord>(YearArchiveName("2025", "AD", "ct"),
                                                           "1")) ==
                records::Encode(CompanyYearRecord{}));
    EXPECT_TRUE(records::Encode(ReadOne<VatBalancesRecord>(YearArchiveName("2025", "AD", "si"),
                                                           "1")) ==
                records::Encode(VatBalancesRecord{}));
    EXPECT_EQ(ReadOne<BankAccountRecord>(YearArchiveName("2025", "AD", "cc"), "99999").description,
              "Cassa contante");

    const QStringList keys = NewCompanyCounterKeys();
    EXPECT_EQ(keys.size(), 61);
    for (const char* key : {"rr", "iv", "dati", "scaclitr", "codpag", "fv9", "prot1", "co5",
                            "regiv9", "regia1", "mcc", "ba", "mra"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
        EXPECT_EQ(ReadOne<CounterRecord>(YearArchiveName("2025", "AD", "pr"), key).counterValue, 0)
            << key;
    }
    EXPECT_EQ(ReadOne<CounterRecord>(YearArchiveName("2025", "AD", "pr"), "conto").counterValue,
              50);
}

TEST(CompanyYearArchives, ExistingArchivesAreNeverOverwritten) {
    DataDirFixture data;
    MessageRecorder messages;
    const QString counters = YearArchiveName(data.year(), "AB", "pr");
    std::int32_t handle = 0;
    ASSERT_EQ(OpenArchive(counters, handle), 0);
    ASSERT_EQ(WriteRecord(handle, "conto", CounterRecord{321, {}}, kWriteStore), 0);
    CloseArchive(handle);
    ASSERT_EQ(KillArchive(YearArchiveName(data.year(), "AB", "tt")), 0);

    ASSERT_TRUE(CreateCompanyYearArchives(data.year(), "AB"));
    EXPECT_EQ(ReadOne<CounterRecord>(counters, "conto").counterValue, 321);
    EXPECT_TRUE(ArchiveExists(YearArchiveName(data.year(), "AB", "tt")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, ReadCopyAndWrite) {
    DataDirFixture data;
    MessageRecorder messages;
    gParametersReadBuffer = ParametersRecord{};
    OpenParametersFile();
    ASSERT_TRUE(ReadParametersRecord(1316));
    EXPECT_EQ(gParametersReadBuffer.initialised, 0);
    EXPECT_EQ(gParametersReadBuffer.printFontName, "Courier New");
    EXPECT_EQ(gParametersReadBuffer.printFontSize, 10);
    EXPECT_EQ(gParametersReadBuffer.linesPerPage, 65);
    EXPECT_EQ(gParametersReadBuffer.backupReminderDays, 1);
    EXPECT_EQ(gParametersReadBuffer.notesMode, "1");

    // The copy carries everything but the fields no writer keeps.
    gParametersReadBuffer.reservedListA[0] = "zero";
    gParametersReadBuffer.reservedListA[1] = "uno";
    gParametersReadBuffer.reminderLetterLines[0] = "zero";
    gParametersReadBuffer.reminderLetterLines[12] = "Distinti saluti";
    gParametersReadBuffer.reservedBlock[3] = 4.5;
    gParametersReadBuffer.reservedTexts3[9] = "x";
    gParametersReadBuffer.reservedNumber = 8;
    CopyParametersReadBuffer();
    EXPECT_EQ(gParametersWriteBuffer.reservedListA[0], "");
    EXPECT_EQ(gParametersWriteBuffer.reservedListA[1], "uno");
    EXPECT_EQ(gParametersWriteBuffer.reminderLetterLines[0], "");
    EXPECT_EQ(gParametersWriteBuffer.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(gParametersWriteBuffer.reservedBlock[3], 0);
    EXPECT_EQ(gParametersWriteBuffer.reservedTexts3[9], "");
    EXPECT_EQ(gParametersWriteBuffer.reservedNumber, 8);

    gParametersWriteBuffer.initialised = 1;
    EXPECT_TRUE(WriteParametersRecord(1311, 1312));
    EXPECT_EQ(gParametersReadBuffer.initialised, 1);
    EXPECT_EQ(gParametersReadBuffer.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(gParametersReadBuffer.reservedListA[0], "");
    CloseParametersFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, AFailedReadIsToldApart) {
    DataDirFixture data;
    MessageRecorder messages;
    ASSERT_EQ(KillArchive(data.path() + "param"), 0);
    gParametersReadBuffer = ParametersRecord{};
    gParametersReadBuffer.initialised = 1;
    OpenParametersFile();
    EXPECT_FALSE(ReadParametersRecord(1316));
    EXPECT_EQ(gParametersReadBuffer.initialised, 1);  // unchanged by the failed read
    CloseParametersFile();
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.texts().back().contains("Archivio: parametri"));
}

}  // namespace
