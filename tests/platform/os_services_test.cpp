/*
 * Checks the services that depend on the program's directory or on the desktop: settings, help
 * file, mail links, calculator and starting programs. A temporary directory plays the program's
 * directory, and the tests write into it the files that the calls then look up. Opening a document
 * goes to a recorder installed before each test and removed after it, so no desktop program
 * starts. Several tests change the files between two calls and expect the second call to follow
 * the change.
 */
#include "platform/os_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/program_settings.h"

namespace {

class OsServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The closing slash is needed because file names are appended to this text directly.
        programDir = dir.path() + "/";
        // Answers true, as a successful opening would, and keeps the address for the test to
        // compare.
        platform::SetDesktopOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    // The opener holds a pointer to this fixture, so it is taken away before the fixture is
    // destroyed.
    void TearDown() override { platform::SetDesktopOpener({}); }

    // Opening for writing empties an existing file, so a second call replaces the settings; the
    // file is closed on return, before anything reads it.
    void WriteFile(const QString& name, const QByteArray& content) {
        QFile file(programDir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    QString programDir;
    QList<QUrl> opened;
};

TEST_F(OsServicesTest, SettingsTakeTheFileValueOrTheShippedOne) {
    EXPECT_EQ(platform::ProgramSetting(programDir, "mail/assistance", "a@example.com"),
              "a@example.com");
    WriteFile("vemla.ini",
              "[mail]\nassistance=help@example.org\n"
              "[web]\ncatalogue=https://example.org/a,b\n"
              "[calcolatrice]\nprogrammi= one , ,two,\n");
    EXPECT_EQ(platform::ProgramSetting(programDir, "mail/assistance", "a@example.com"),
              "help@example.org");
    // A comma does not cut a single setting: the address comes back whole.
    EXPECT_EQ(platform::ProgramSetting(programDir, "web/catalogue", ""), "https://example.org/a,b");
    // Of the four pieces of " one , ,two,", the blank one and the one after the last comma are
    // dropped, and the others lose their blanks.
    EXPECT_EQ(platform::ProgramListSetting(programDir, "calcolatrice/programmi", {"x"}),
              QStringList({"one", "two"}));
    EXPECT_EQ(platform::ProgramListSetting(programDir, "calcolatrice/altro", {"x"}),
              QStringList({"x"}));
}

// A settings file that is a pipe no one writes or a link to an endless device is not read:
// every key takes its shipped value, at once.
TEST_F(OsServicesTest, ASettingsFileThatIsNoSmallFileGivesTheShippedValues) {
    const QByteArray ini = QFile::encodeName(programDir + "vemla.ini");
    // Opening a pipe for reading normally waits for a writer, so a plain read would hang the test
    // here.
    ASSERT_EQ(mkfifo(ini.constData(), 0600), 0);
    EXPECT_EQ(platform::ProgramSetting(programDir, "mail/assistance", "a@example.com"),
              "a@example.com");
    // The pipe must go first, since symlink fails on a name that exists.
    ASSERT_EQ(unlink(ini.constData()), 0);
    ASSERT_EQ(symlink("/dev/zero", ini.constData()), 0);
    EXPECT_EQ(platform::ProgramListSetting(programDir, "calcolatrice/programmi", {"x"}),
              QStringList({"x"}));
}

TEST_F(OsServicesTest, HelpFileIsTheChmBeforeTheHlpAndNothingWithoutEither) {
    EXPECT_TRUE(platform::HelpFilePath(programDir).isEmpty());
    EXPECT_FALSE(platform::OpenHelpFile(programDir));
    EXPECT_TRUE(opened.isEmpty());

    WriteFile("Vemla95.hlp", "x");
    EXPECT_TRUE(platform::OpenHelpFile(programDir));
    // The .hlp file stays in place, so the second opening shows which of the two is preferred.
    WriteFile("Vemla95.chm", "x");
    EXPECT_TRUE(platform::OpenHelpFile(programDir));
    // Stops before the indexing below if an opening was not recorded.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(programDir + "Vemla95.hlp"));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(programDir + "Vemla95.chm"));
}

TEST_F(OsServicesTest, MailLinkEncodesItsTextsAndKeepsAnEmptyBody) {
    const QUrl link = platform::MailLink("help@example.com", "Richiesta assistenza per A&B=1 è", "");
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "help@example.com");
    // Unencoded, the "&" in the subject would end it at "A" and start another item; "è" goes out
    // as its two UTF-8 bytes, %C3%A8.
    EXPECT_EQ(QString::fromLatin1(link.toEncoded()),
              "mailto:help@example.com?subject=Richiesta%20assistenza%20per%20A%26B%3D1%20%C3%A8"
              "&body=");
    EXPECT_EQ(QUrlQuery(link).queryItemValue("subject", QUrl::FullyDecoded),
              "Richiesta assistenza per A&B=1 è");

    // A body left out gives no body item, unlike the empty one above.
    const QUrl noBody = platform::MailLink("s@example.com", "Invio");
    EXPECT_FALSE(QUrlQuery(noBody).hasQueryItem("body"));
}

TEST_F(OsServicesTest, CalculatorIsTheFirstInstalledOfTheConfiguredList) {
    WriteFile("vemla.ini", "[calcolatrice]\nprogrammi=no-such-calculator-here, true, false\n");
    const QString found = platform::FindCalculator(programDir);
    // Only the ending is compared, as the directory of "true" differs between systems.
    EXPECT_TRUE(found.endsWith("/true")) << found.toStdString();
    EXPECT_TRUE(platform::StartCalculator(programDir));

    WriteFile("vemla.ini", "[calcolatrice]\nprogrammi=no-such-calculator-here\n");
    EXPECT_TRUE(platform::FindCalculator(programDir).isEmpty());
    EXPECT_FALSE(platform::StartCalculator(programDir));
}

TEST_F(OsServicesTest, ProgramsStartWithoutAShell) {
    // A shell would run the second command; started directly, the whole text is one
    // program name that does not exist.
    EXPECT_FALSE(platform::StartProgram("true; touch " + programDir + "ran"));
    // The file would exist only if a shell had run the second command.
    EXPECT_FALSE(QFile::exists(programDir + "ran"));
    EXPECT_FALSE(platform::StartProgram(""));
}

}  // namespace
