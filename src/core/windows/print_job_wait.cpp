/*
 * Follows a print job by polling its state and turns the outcome into a yes or no for the caller.
 * A job that settles gives the answer directly; a wait that ends undecided, by time or by the
 * user, falls back to a question. While the window is up, a local event loop keeps it responsive,
 * and the timer, the button and the dialog's rejection all end that loop.
 */
#include "core/windows/print_job_wait.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace core {
namespace {

using Clock = std::chrono::steady_clock;

// Read when a wait begins, so a new bound does not move the deadline of a wait already running.
std::chrono::milliseconds gWaitBound{30000};
constexpr std::chrono::milliseconds kPollInterval{250};

enum class JobEnd { Printed, NotPrinted, Undecided };

// The end the job's state settles, if any.
bool Settled(platform::CupsJobState state, JobEnd& end) {
    // Other states leave `end` untouched, so the caller must start it at Undecided.
    if (state == platform::CupsJobState::Completed) end = JobEnd::Printed;
    if (state == platform::CupsJobState::Failed) end = JobEnd::NotPrinted;
    return end != JobEnd::Undecided;
}

// Follows the job with the hourglass and the wait window until its state settles it, the
// bound passes or the user stops waiting.
JobEnd FollowJob(const QString& printer, const std::function<platform::CupsJobState()>& state) {
    WaitCursor hourglass;
    JobEnd end = JobEnd::Undecided;
    // A steady clock keeps the deadline in place when the system time is changed.
    const Clock::time_point deadline = Clock::now() + gWaitBound;
    // A job already settled, or a bound of zero, returns before any window appears. The state is
    // read before the clock, so a job that settles right at the deadline still counts.
    if (Settled(state(), end) || Clock::now() >= deadline) return end;

    STAMPAATT window(printer, QApplication::activeWindow());
    // The window is opened with show(), not exec(), so its modality is set by hand to block the
    // rest of the program.
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // With 30000 ms and a poll each 250 ms the state is read about 120 times at most; the
        // clock, not a count, ends the wait.
        if (Settled(state(), end) || Clock::now() >= deadline) loop.quit();
    });
    // Quitting this way leaves `end` Undecided, so giving up the wait leads to the question rather
    // than to "not printed".
    QObject::connect(window.command1, &QPushButton::clicked, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QDialog::rejected, &loop, &QEventLoop::quit);
    window.show();
    poll.start();
    loop.exec();
    poll.stop();
    window.hide();
    return end;
}

}  // namespace

void SetPrintWaitBound(std::chrono::milliseconds bound) { gWaitBound = bound; }

QString PrintedPagesQuestion(const QString& printer) {
    return "La stampante " + printer +
           " non ha ancora confermato la stampa del documento.\nLe pagine sono state stampate?";
}

bool WaitForPrintedPages(const QString& printer,
                         const std::function<platform::CupsJobState()>& state) {
    // The hourglass belongs to FollowJob and is gone once it returns, before the question is
    // shown.
    switch (FollowJob(printer, state)) {
        case JobEnd::Printed:
            return true;
        case JobEnd::NotPrinted:
            return false;
        case JobEnd::Undecided:
            break;
    }
    // Any answer other than Yes counts as not printed.
    return ShowMessage(PrintedPagesQuestion(printer), kStyleQuestionNoDefault, "Attenzione") ==
           kAnswerYes;
}

STAMPAATT::STAMPAATT(const QString& printer, QWidget* parent) : QDialog(parent) {
    setObjectName("STAMPAATT");
    setWindowTitle("Stampa in corso");
    setFixedSize(Px(5400), Px(1500));
    Label1 = MakeLabel(this, "Label1", "Attesa della stampa sulla stampante " + printer + "...",
                       240, 240, 4920, 480);
    Label1->setWordWrap(true);
    command1 = MakeButton(this, "command1", "&Non attendere", 3600, 840, 1560, 375);
    command1->setDefault(true);
}

}  // namespace core
