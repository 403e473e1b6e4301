// How the data library tells a person what happened without a window of its own: a message
// (text, style, title), the sound of the program's beep (core::runtime::Beep, core/runtime.h)
// and the hourglass of a long wait go to the installed reporter. The windows library installs the
// message window's reporter at start-up (core/windows/message_reporter.h); a test installs a
// recorder of its own.
//
//   runtime::Beep();
//   Report(QStringLiteral("DISCO PIENO"), kStyleCritical, QStringLiteral("Errore"));
//
// With no reporter installed nothing is shown, and Report answers kAnswerNone.
#pragma once

#include <QString>

#include "core/message_style.h"

namespace core {

class Reporter {
public:
    virtual ~Reporter() = default;
    // Shows the message and answers the person's answer (a MessageAnswer).
    virtual int Show(const QString& text, int style, const QString& title) = 0;
    // The sound of the program's beep (runtime::Beep, when no test handler stands in for it).
    virtual void Beep() = 0;
    // The hourglass pointer on (true) or back off (false); the calls come in pairs.
    virtual void Hourglass(bool on) = 0;
};

// Installs the reporter (nullptr: none) and answers the one it replaces, so that a scoped
// reporter can put the previous one back. The reporter must outlive its installation.
Reporter* SetReporter(Reporter* reporter);

int Report(const QString& text, int style, const QString& title);
// A refusal: the beep, then the message with the exclamation and OK. Every window and every
// operation's teller refuses what was typed this way (an empty title shows the application's
// title).
void Refuse(const QString& text, const QString& title = QStringLiteral("Errore"));
void ReportHourglass(bool on);

}  // namespace core
