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
    EXPECT_EQ(core::OpenArchive(archive, handle), 0) << archive.toStdString();
    EXPECT_EQ(core::ReadRecord(handle, 0, core::kReadFind, id, record), 0) << id.toStdString();
    core::CloseArchive(handle);
    return record;
}

TEST(CompanyYearArchives, ANewCompanysYear) {
    DataDirFixture data;
    MessageRecorder messages;
    ASSERT_TRUE(core::CreateCompanyYearArchives("2025", "AD"));
    EXPECT_TRUE(messages.shown.empty());
    for (const char* suffix : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "sf", "cc", "cx",
                               "ra", "pr"})
        EXPECT_TRUE(core::ArchiveExists(core::YearArchiveName("2025", "AD", suffix))) << suffix;
    EXPECT_TRUE(core::ArchiveExists(data.path() + "ADba"));
    EXPECT_FALSE(core::ArchiveExists(core::YearArchiveName("2025", "AD", "bp")));

    EXPECT_TRUE(core::records::Encode(ReadOne<core::CompanyYearRecord>(
                    core::YearArchiveName("2025", "AD", "ct"), "1")) ==
                core::records::Encode(core::CompanyYearRecord{}));
    EXPECT_TRUE(core::records::Encode(ReadOne<core::VatBalancesRecord>(
                    core::YearArchiveName("2025", "AD", "si"), "1")) ==
                core::records::Encode(core::VatBalancesRecord{}));
    EXPECT_EQ(ReadOne<core::BankAccountRecord>(core::YearArchiveName("2025", "AD", "cc"), "99999")
                  .description,
              "Cassa contante");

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
    EXPECT_EQ(ReadOne<core::CounterRecord>(core::YearArchiveName("2025", "AD", "pr"), "conto")
                  .counterValue,
              50);
}

TEST(CompanyYearArchives, ExistingArchivesAreNeverOverwritten) {
    DataDirFixture data;
    MessageRecorder messages;
    const QString counters = core::YearArchiveName(data.year(), "AB", "pr");
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(counters, handle), 0);
    ASSERT_EQ(core::WriteRecord(handle, "conto", core::CounterRecord{321, {}}, core::kWriteStore),
              0);
    core::CloseArchive(handle);
    ASSERT_EQ(core::KillArchive(core::YearArchiveName(data.year(), "AB", "tt")), 0);

    ASSERT_TRUE(core::CreateCompanyYearArchives(data.year(), "AB"));
    EXPECT_EQ(ReadOne<core::CounterRecord>(counters, "conto").counterValue, 321);
    EXPECT_TRUE(core::ArchiveExists(core::YearArchiveName(data.year(), "AB", "tt")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, ReadCopyAndWrite) {
    DataDirFixture data;
    MessageRecorder messages;
    core::gParametersReadBuffer = core::ParametersRecord{};
    core::OpenParametersFile();
    ASSERT_TRUE(core::ReadParametersRecord(1316));
    EXPECT_EQ(core::gParametersReadBuffer.initialised, 0);
    EXPECT_EQ(core::gParametersReadBuffer.printFontName, "Courier New");
    EXPECT_EQ(core::gParametersReadBuffer.printFontSize, 10);
    EXPECT_EQ(core::gParametersReadBuffer.linesPerPage, 65);
    EXPECT_EQ(core::gParametersReadBuffer.backupReminderDays, 1);
    EXPECT_EQ(core::gParametersReadBuffer.notesMode, "1");

    // The copy carries everything but the fields no writer keeps.
    core::gParametersReadBuffer.reservedListA[0] = "zero";
    core::gParametersReadBuffer.reservedListA[1] = "uno";
    core::gParametersReadBuffer.reminderLetterLines[0] = "zero";
    core::gParametersReadBuffer.reminderLetterLines[12] = "Distinti saluti";
    core::gParametersReadBuffer.reservedBlock[3] = 4.5;
    core::gParametersReadBuffer.reservedTexts3[9] = "x";
    core::gParametersReadBuffer.reservedNumber = 8;
    core::CopyParametersReadBuffer();
    EXPECT_EQ(core::gParametersWriteBuffer.reservedListA[0], "");
    EXPECT_EQ(core::gParametersWriteBuffer.reservedListA[1], "uno");
    EXPECT_EQ(core::gParametersWriteBuffer.reminderLetterLines[0], "");
    EXPECT_EQ(core::gParametersWriteBuffer.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(core::gParametersWriteBuffer.reservedBlock[3], 0);
    EXPECT_EQ(core::gParametersWriteBuffer.reservedTexts3[9], "");
    EXPECT_EQ(core::gParametersWriteBuffer.reservedNumber, 8);

    core::gParametersWriteBuffer.initialised = 1;
    EXPECT_TRUE(core::WriteParametersRecord(1311, 1312));
    EXPECT_EQ(core::gParametersReadBuffer.initialised, 1);
    EXPECT_EQ(core::gParametersReadBuffer.reminderLetterLines[12], "Distinti saluti");
    EXPECT_EQ(core::gParametersReadBuffer.reservedListA[0], "");
    core::CloseParametersFile();
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ParametersRecordHelpers, AFailedReadIsToldApart) {
    DataDirFixture data;
    MessageRecorder messages;
    ASSERT_EQ(core::KillArchive(data.path() + "param"), 0);
    core::gParametersReadBuffer = core::ParametersRecord{};
    core::gParametersReadBuffer.initialised = 1;
    core::OpenParametersFile();
    EXPECT_FALSE(core::ReadParametersRecord(1316));
    EXPECT_EQ(core::gParametersReadBuffer.initialised, 1);  // unchanged by the failed read
    core::CloseParametersFile();
    ASSERT_GE(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.texts().back().contains("Archivio: parametri"));
}

}  // namespace
