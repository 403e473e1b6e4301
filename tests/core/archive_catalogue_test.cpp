// The list of the program's archives: every archive the program makes is in it with the layout
// it is made with and passes the content check of a restore, and names it does not make are
// not.
#include "core/archive_catalogue.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/archive_content.h"
#include "core/company_year_archives.h"
#include "core/session.h"
#include "core/store/open_archives.h"
#include "isam/isam.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace {

TEST(ArchiveCatalogue, EveryArchiveTheProgramMakesHasItsLayout) {
    DataDirFixture data;
    MessageRecorder messages;
    data.OpenSession("AB");
    EXPECT_TRUE(core::store::OpenArchives({core::store::Archive::ForecastBudget})
                    .opened());  // made on its first use
    core::CreateCompanyYearArchives("2025", "ZV");
    ASSERT_TRUE(messages.shown.empty());
    const QStringList made = QDir(data.path()).entryList({"*.ISM"}, QDir::Files);
    QStringList suffixes;
    for (const QString& layoutFile : made) {
        const QString name = layoutFile.chopped(4);
        const core::ArchiveKind* kind = core::FindArchiveKind(name);
        ASSERT_NE(kind, nullptr) << name.toStdString();
        EXPECT_FALSE(kind->workingCopy) << name.toStdString();
        // Its layout, and the values the program writes in it, as a restore checks them.
        EXPECT_EQ(core::CheckArchiveContent(data.path() + name, name).status, isam::kOk)
            << name.toStdString();
        suffixes << QString::fromLatin1(kind->name);
    }
    suffixes.removeDuplicates();
    // Every kind in use was made, so that each layout above was checked.
    for (const core::ArchiveKind& kind : core::ArchiveKinds()) {
        EXPECT_EQ(suffixes.contains(QString::fromLatin1(kind.name)), !kind.workingCopy) << kind.name;
    }
    EXPECT_EQ(core::CommonArchiveNames(),
              (QStringList{"gg", "civa", "cpag", "param", "dataz", "nn", "parnot"}));
    // The year's kinds are the archives of the year's list, in its order, with its layouts.
    QStringList yearKinds, yearArchives;
    for (const core::ArchiveKind& kind : core::ArchiveKinds())
        if (kind.scope == core::ArchiveScope::Year)
            yearKinds << QStringLiteral("%1 %2 %3")
                             .arg(QString::fromLatin1(kind.name))
                             .arg(kind.idLength)
                             .arg(QString::fromLatin1(kind.layout));
    for (const core::YearArchive& archive : core::kYearArchives)
        yearArchives << QStringLiteral("%1 %2 %3")
                            .arg(QString::fromLatin1(archive.suffix))
                            .arg(archive.idLength)
                            .arg(QString::fromLatin1(archive.layout));
    EXPECT_EQ(yearKinds, yearArchives);
}

TEST(ArchiveCatalogue, NamesOfArchivesAndNamesOfNothing) {
    const struct {
        const char* name;
        const char* kind;  // nullptr: no archive of the program
    } cases[] = {
        {"dataz", "dataz"},     {"tmpdataz", "tmpdataz"}, {"temppc", "temppc"},
        {"ABba", "ba"},         {"ZZba", "ba"},           {"2024ABpc", "pc"},
        {"1990ZZbp", "bp"},     {"2024ABct", "ct"},
        {"DATAZ", nullptr},     {"dataz ", nullptr},      {"pc", nullptr},
        {"2024ABba", nullptr},  {"ABpc", nullptr},        {"abba", nullptr},
        {"2024abpc", nullptr},  {"2024ABPC", nullptr},    {"24ABpc", nullptr},
        {"2024ABmc", nullptr},  {"2024ABst", nullptr},    {"2024A1pc", nullptr},
        {"x2024ABpc", nullptr}, {"2024ABpcx", nullptr},   {"rr", nullptr},
        {"vemla", nullptr},     {"", nullptr},            {"2024AB", nullptr},
    };
    for (const auto& c : cases) {
        const core::ArchiveKind* kind = core::FindArchiveKind(c.name);
        if (c.kind == nullptr) {
            EXPECT_EQ(kind, nullptr) << c.name;
        } else {
            ASSERT_NE(kind, nullptr) << c.name;
            EXPECT_STREQ(kind->name, c.kind) << c.name;
        }
    }
}

}  // namespace
