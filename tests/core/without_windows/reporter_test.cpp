// The data library tells a person what happened through the installed reporter: the archive
// status check, a wait given up, a refused date and the hourglass, with no window at hand.
#include "core/reporter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "core/wait_cursor.h"
#include "isam/isam.h"

namespace {

// Records every call in order: "beep", "hourglass on", "hourglass off", or the message.
class RecordingReporter : public core::Reporter {
public:
    // The arguments of one Show call, exactly as passed. Each call adds one "message" to `calls`
    // and one entry here, so a test can check the order of events in one list and the wording in
    // the other.
    struct Shown {
        QString text;
        int style = 0;
        QString title;
    };
    // Answers OK at once, so the code under test goes on without anyone to press a button.
    int Show(const QString& text, int style, const QString& title) override {
        calls.push_back(QStringLiteral("message"));
        shown.push_back({text, style, title});
        return core::kAnswerOk;
    }
    void Beep() override { calls.push_back(QStringLiteral("beep")); }
    void Hourglass(bool on) override {
        calls.push_back(on ? QStringLiteral("hourglass on") : QStringLiteral("hourglass off"));
    }
    std::vector<QString> calls;
    std::vector<Shown> shown;
};

// Gives each test its own temporary data directory and a recorder installed as the reporter. Both
// are process-wide settings, so TearDown has to undo them or they would carry over into the next
// test.
class DataReports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::gDataDir = dir.path() + "/";
        // SetReporter hands back the reporter it replaces, and TearDown needs that one to restore
        // it.
        previous = core::SetReporter(&reporter);
    }
    void TearDown() override {
        // This also checks that the recorder is still the installed reporter when the test ends,
        // so a test that installs another one must put the recorder back itself.
        EXPECT_EQ(core::SetReporter(previous), &reporter);
        core::gDataDir.clear();
    }
    QTemporaryDir dir;
    RecordingReporter reporter;
    core::Reporter* previous = nullptr;
};

TEST_F(DataReports, StatusCheckReportsItsBoxesThroughTheReporter) {
    const struct {
        int status;
        int operation;
        std::vector<QString> calls;
        std::vector<QString> texts;
    } cases[] = {
        {0, core::kOpRead, {}, {}},
        {13,
         core::kOpOpen,
         {"beep", "message", "message"},
         {"ERRORE DOS",
          "Errore:  13\rOperazione: apertura file\rArchivio: iva acquisti\rPosizione:  23"}},
        {2,
         core::kOpWrite,
         {"beep", "message"},
         {"Errore:  2\rOperazione: registrazione dati\rArchivio: iva acquisti\rPosizione:  23"}},
        {2, core::kOpClose, {"beep"}, {}},
        {isam::kBusy, core::kOpWrite, {"message"}, {core::ArchiveInUseText()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The recorder only adds to its lists, so both are emptied or a case would also see the
        // calls of the case before.
        reporter.calls.clear();
        reporter.shown.clear();
        // The same archive and position serve every case: the 23 returns as "Posizione:  23", and
        // only status and operation decide between silence, a beep alone, one message or two.
        core::CheckStatus(c.status, c.operation, core::kArchivePurchaseVat, 23);
        EXPECT_EQ(reporter.calls, c.calls);
        std::vector<QString> texts;
        for (const auto& shown : reporter.shown) texts.push_back(shown.text);
        EXPECT_EQ(texts, c.texts);
    }
}

// A failed open tells its story in two messages, a critical one and then an exclamation with a
// longer title, so the order of the entries matters here.
TEST_F(DataReports, StylesAndTitlesReachTheReporter) {
    core::CheckStatus(11, core::kOpOpen, core::kArchiveChart, 7);
    ASSERT_EQ(reporter.shown.size(), 2u);
    EXPECT_EQ(reporter.shown[0].style, core::kStyleCritical);
    EXPECT_EQ(reporter.shown[0].title, "Errore");
    EXPECT_EQ(reporter.shown[1].style, core::kStyleExclamation);
    EXPECT_EQ(reporter.shown[1].title, "Errore durante operazione sugli archivi");

    reporter.shown.clear();
    core::ShowArchiveInUse();
    ASSERT_EQ(reporter.shown.size(), 1u);
    EXPECT_EQ(reporter.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(reporter.shown[0].title, "Errore");
}

TEST_F(DataReports, ARefusedDateBeepsThenTellsWhy) {
    // February 2024 has 29 days, so this date is complete in form and still does not exist.
    QString date = QStringLiteral("31/02/2024");
    EXPECT_FALSE(core::ValidateMaskedDate(date));
    EXPECT_EQ(reporter.calls, (std::vector<QString>{"beep", "message"}));
    ASSERT_EQ(reporter.shown.size(), 1u);
    EXPECT_EQ(reporter.shown[0].text, "La data inserita non è valida");
    EXPECT_EQ(reporter.shown[0].style, core::kStyleExclamation);
    EXPECT_EQ(reporter.shown[0].title, "Errore");
}

TEST_F(DataReports, TheHourglassComesBackOnceWhateverEndsIt) {
    {
        core::WaitCursor hourglass;
        // Ends the wait before the scope does; the destructor that follows must then stay silent,
        // which the count after the block confirms.
        hourglass.End();
        EXPECT_EQ(reporter.calls, (std::vector<QString>{"hourglass on", "hourglass off"}));
    }
    EXPECT_EQ(reporter.calls.size(), 2u);  // the scope's end gives nothing back twice
}

TEST_F(DataReports, WithNoReporterNothingIsShownAndTheAnswerIsNone) {
    core::SetReporter(nullptr);
    EXPECT_EQ(core::Report(QStringLiteral("x"), core::kStyleQuestionYesNo, QString()),
              core::kAnswerNone);
    core::CheckStatus(13, core::kOpOpen, core::kArchiveChart, 1);  // reaches no one, and ends
    // The recorder goes back in before the last check because TearDown expects to find it
    // installed. Its empty list shows that neither call above reached it.
    core::SetReporter(&reporter);
    EXPECT_TRUE(reporter.calls.empty());
}

}  // namespace
