/*
 * Hands work to the desktop and to other programs through Qt. The help file opens through
 * OpenWithDesktop, which an installed opener can divert; the calculator is looked up by name from
 * a configurable list and started through StartProgram. Failures come back as false or an empty
 * result, and telling the user is left to the caller.
 */
#include "platform/os_services.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrlQuery>

#include "platform/program_settings.h"

namespace platform {
namespace {
std::function<bool(const QUrl&)> gDesktopOpener;

const QStringList kHelpFiles = {"Vemla95.chm", "Vemla95.hlp"};
const QStringList kShippedCalculators = {"gnome-calculator", "kcalc",    "galculator",
                                         "mate-calc",        "qalculate-gtk", "xcalc"};
}  // namespace

QString OperatingSystemName() { return QSysInfo::prettyProductName(); }

bool OpenWithDesktop(const QUrl& url) {
    if (gDesktopOpener) return gDesktopOpener(url);
    return QDesktopServices::openUrl(url);
}

void SetDesktopOpener(std::function<bool(const QUrl&)> opener) {
    gDesktopOpener = std::move(opener);
}

QString HelpFilePath(const QString& programDir) {
    for (const QString& name : kHelpFiles) {
        // The name is appended as it is, so programDir must end with a separator: "/opt/app/"
        // gives "/opt/app/Vemla95.chm".
        const QFileInfo file(programDir + name);
        if (file.isFile()) return file.absoluteFilePath();
    }
    return {};
}

bool OpenHelpFile(const QString& programDir) {
    const QString path = HelpFilePath(programDir);
    return !path.isEmpty() && OpenWithDesktop(QUrl::fromLocalFile(path));
}

QUrl MailLink(const QString& address, const QString& subject,
              const std::optional<QString>& body) {
    QUrlQuery query;
    query.addQueryItem("subject", subject);
    // A body that is given but empty still adds its item, while nullopt leaves it out of the link.
    if (body) query.addQueryItem("body", *body);
    QUrl url;
    url.setScheme("mailto");
    url.setPath(address);
    url.setQuery(query);
    return url;
}

bool StartProgram(const QString& program, const QStringList& arguments) {
    // FindCalculator returns an empty path when it finds nothing, and StartCalculator relies on
    // this test to answer false.
    if (program.isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

QStringList CalculatorPrograms(const QString& programDir) {
    return ProgramListSetting(programDir, "calcolatrice/programmi", kShippedCalculators);
}

QString FindCalculator(const QString& programDir) {
    for (const QString& name : CalculatorPrograms(programDir)) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

bool StartCalculator(const QString& programDir) {
    return StartProgram(FindCalculator(programDir));
}

}  // namespace platform
