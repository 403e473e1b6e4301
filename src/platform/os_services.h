// Services of the operating system and the desktop: the system's name, the help file, mail
// links and web pages opened with the desktop's opener, and programs started without a shell.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace platform {

// The name of the running system, as the system gives it (for example "Debian GNU/Linux 12
// (bookworm)").
QString OperatingSystemName();

// Opens a document, a mail link or a web page with the desktop's opener; false when the
// desktop has nothing to open it with. Tests install their own opener to see the request.
bool OpenWithDesktop(const QUrl& url);
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);  // empty: the desktop's

// The help file beside the program: "Vemla95.chm", else "Vemla95.hlp"; empty when neither
// exists (none is shipped).
QString HelpFilePath(const QString& programDir);
// Opens the help file; false when there is none or nothing opens it.
bool OpenHelpFile(const QString& programDir);

// A "mailto:" link to the address with the subject and, when given, the body; the texts are
// encoded as the mail link format asks.
QUrl MailLink(const QString& address, const QString& subject,
              const std::optional<QString>& body = std::nullopt);

// Starts a program with its arguments, detached, without a shell; false when it cannot start.
bool StartProgram(const QString& program, const QStringList& arguments = {});

// The desktop calculators tried in order, unless the setting "calcolatrice/programmi" of
// "vemla.ini" beside the program names others (separated by ",").
QStringList CalculatorPrograms(const QString& programDir);
// The full path of the first installed calculator; empty when none is installed.
QString FindCalculator(const QString& programDir);
// Starts the first installed calculator; false when none is installed or it cannot start.
bool StartCalculator(const QString& programDir);

}  // namespace platform
