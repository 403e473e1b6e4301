/*
 * Checks when RemindBackup asks for a backup and what it does with the reply. The fixture fixes
 * the day, year, company code and reminder interval, and the date of the last backup comes from a
 * small file in a temporary data folder. A MessageRecorder supplies the answer and keeps the
 * question, while a counter stands at the end of the path that opens the backup window. The
 * returned value is true when the user accepts, which keeps the program open, and false otherwise.
 */
#include "core/windows/backup_reminder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "core/dates.h"
#include "core/records/parameters_record.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/session_records.h"

namespace {

const QString kNever = "Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?";

QString AskedSince(const QString& date) {
    return "L'ultimo backup degli archivi è stato effettuato il " + date + ". Effettuarlo ora?";
}

class BackupReminderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::gDataDir = dir.path() + "/";
        core::gYear = "2024";
        core::gCompanyCode = "AB";
        core::gToday = "15/03/2024";
        core::store::UseSessionParameters({});
        // Seven days is the interval for tests that do not set their own; the table test changes
        // it for each case.
        ChangeSessionParameters([&](core::ParametersRecord& p) { p.backupReminderDays = 7; });
        // The opener captures the fixture, so it is cleared in TearDown.
        core::SetBackupWindowOpener([this] { ++backupWindowShown; });
    }
    void TearDown() override { core::SetBackupWindowOpener({}); }

    // Writes the bytes as given, replacing earlier content, so that each test controls line ends
    // and quotes. The name is the year, the company code and BK.DAT: "2024" and "AB" give
    // 2024ABBK.DAT.
    void WriteBackupDate(const QByteArray& content) {
        QFile file(core::gDataDir + "2024ABBK.DAT");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    int backupWindowShown = 0;
};

struct ReminderCase {
    int days;
    std::optional<QByteArray> file;  // nothing: no backup date file
    std::optional<QString> question;  // nothing: no question
};

TEST_F(BackupReminderTest, AsksByTheDayCountAndTheFile) {
    // The question comes once the days since the backup reach the interval. With today at
    // 15/03/2024 and 7 days, 08/03 is 7 days old and asks, 09/03 is 6 and does not. A future date
    // counts as negative, so even an interval of 0 stays silent for 16/03. Only the first field of
    // the first line is read, with or without quotes: a date on the second line, or an impossible
    // one such as 31/02, counts as no backup at all.
    const ReminderCase cases[] = {
        {7, QByteArray("08/03/2024\r\n"), AskedSince("08/03/2024")},
        {7, QByteArray("09/03/2024\r\n"), std::nullopt},
        {7, QByteArray("20/03/2024\r\n"), std::nullopt},
        {0, QByteArray("16/03/2024"), std::nullopt},
        {0, QByteArray("15/03/2024"), AskedSince("15/03/2024")},
        {30, QByteArray("15/03/2023\n"), AskedSince("15/03/2023")},
        {7, QByteArray("01/03/2024,altro\n"), AskedSince("01/03/2024")},
        {7, QByteArray("\"01/03/2024\"\n"), AskedSince("01/03/2024")},
        {7, std::nullopt, kNever},
        {7, QByteArray(""), kNever},
        {7, QByteArray("backup\n08/03/2024\n"), kNever},
        {7, QByteArray("31/02/2024\n"), kNever},
    };
    for (const ReminderCase& c : cases) {
        // Clears the previous case's file, so that a case without one really runs without one.
        QFile::remove(core::gDataDir + "2024ABBK.DAT");
        if (c.file) WriteBackupDate(*c.file);
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.backupReminderDays = std::int16_t(c.days); });
        // A new recorder for each case keeps the count of shown messages from carrying over.
        MessageRecorder messages;
        messages.answers = {core::kAnswerNo};
        const std::string what = c.file ? c.file->toStdString() : "no file";
        EXPECT_FALSE(core::RemindBackup()) << what;
        if (!c.question) {
            EXPECT_TRUE(messages.shown.empty()) << what;
            continue;
        }
        // Has to stop the test on failure, because the next lines read the first message.
        ASSERT_EQ(messages.shown.size(), 1u) << what;
        EXPECT_EQ(messages.shown[0].text, *c.question) << what;
        EXPECT_EQ(messages.shown[0].style, core::kStyleQuestionYesNo);
        EXPECT_EQ(messages.shown[0].title, "Attenzione");
    }
    EXPECT_EQ(backupWindowShown, 0);
}

// A link at the date file's name, even to a recent date, is no date of a backup of this folder;
// a pipe there is not waited on.
TEST_F(BackupReminderTest, ALinkOrAPipeAtTheDateFileIsNoBackup) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // One day old, so well inside the 7 days: if the link were followed there would be no
    // question, and the expected kNever text would be missing.
    const QString recent = outside.filePath("data");
    {
        // The inner block closes the file, which puts the date on disk before it is linked to.
        QFile file(recent);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("14/03/2024\r\n");
    }
    const QByteArray date = QFile::encodeName(core::gDataDir + "2024ABBK.DAT");
    for (const bool link : {true, false}) {
        // Removes the link itself, not its target. Without this mkfifo would fail in the second
        // round because the name is taken.
        unlink(date.constData());
        // Nobody writes to the pipe, so a plain blocking open for reading would hang the test
        // here.
        ASSERT_EQ(link ? symlink(QFile::encodeName(recent).constData(), date.constData())
                       : mkfifo(date.constData(), 0600),
                  0);
        MessageRecorder messages;
        messages.answers = {core::kAnswerNo};
        EXPECT_FALSE(core::RemindBackup());
        ASSERT_EQ(messages.shown.size(), 1u) << link;
        EXPECT_EQ(messages.shown[0].text, kNever) << link;
    }
}

TEST_F(BackupReminderTest, YesShowsTheBackupWindowAndKeepsTheProgramOpen) {
    // 74 days before the fixture's today, far past the interval of 7, so each call below asks.
    WriteBackupDate("01/01/2024\r\n");
    MessageRecorder messages;
    messages.answers = {core::kAnswerYes};
    EXPECT_TRUE(core::RemindBackup());
    EXPECT_EQ(backupWindowShown, 1);

    // Without a backup window yet, accepting still keeps the program open.
    core::SetBackupWindowOpener({});
    messages.answers = {core::kAnswerYes};
    EXPECT_TRUE(core::RemindBackup());

    // Closing the question without an answer is no.
    messages.answers = {core::kAnswerNone};
    EXPECT_FALSE(core::RemindBackup());
}

}  // namespace
