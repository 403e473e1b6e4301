/*
 * Decides at the exit whether to offer a backup, by comparing the date stored for the current
 * company and year with today's. RemindBackup reads and parses the date, and OfferBackup puts the
 * question and runs the opener that SetBackupWindowOpener stored. The session's directory, year
 * and company code must be set before, since they form the file's path.
 */
#include "core/windows/backup_reminder.h"

#include <QCoreApplication>
#include <QDate>
#include <QMainWindow>
#include <optional>

#include "core/dates.h"
#include "core/runtime.h"
#include "core/session.h"
#include "platform/small_file.h"
#include "core/store/session_records.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"

namespace core {

namespace {

std::function<void()> gShowBackupWindow;

// The first field of the file's first line: the text up to the first comma, blanks around it
// and enclosing double quotes removed.
std::optional<QString> ReadFirstField(const QString& path) {
    const platform::SmallFile file = platform::ReadDataFolderFile(path, platform::kSmallFileLimit);
    if (!file.read()) return std::nullopt;
    QString field = file.FirstLine().section(',', 0, 0).trimmed();
    // The size check keeps a lone quote, which both starts and ends the text, from being taken for
    // a pair.
    if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
        field = field.mid(1, field.size() - 2);
    return field;
}

QDate ParseDate(const QString& text) {
    for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid()) return date;
    }
    // The invalid date is an answer: RemindBackup takes it as no backup made, or as a reason to
    // use the clock.
    return {};
}

// Asks the question; on Yes shows the backup window and answers true.
bool OfferBackup(const QString& text) {
    if (QMainWindow* main = mainframe::Get()) {
        main->showMaximized();
        // Lets the main window repaint at its new size before the question blocks.
        QCoreApplication::processEvents();
    }
    if (ShowMessage(text, kStyleQuestionYesNo, "Attenzione") != kAnswerYes) return false;
    if (gShowBackupWindow) gShowBackupWindow();
    return true;
}

}  // namespace

void SetBackupWindowOpener(std::function<void()> showBackupWindow) {
    gShowBackupWindow = std::move(showBackupWindow);
}

bool RemindBackup() {
    const std::optional<QString> stored =
        ReadFirstField(gDataDir + gYear + gCompanyCode + "BK.DAT");
    const QDate lastBackup = stored ? ParseDate(*stored) : QDate();
    QDate today = ParseDate(gToday);
    if (!today.isValid()) today = runtime::Now().date();
    if (!lastBackup.isValid())
        return OfferBackup("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?");
    // With a limit of 7, a backup of 01/03 is left alone on 07/03 (6 days) and brings the question
    // on 08/03.
    if (lastBackup.daysTo(today) < store::SessionParameters().backupReminderDays) return false;
    // A valid lastBackup can only come from a stored text, so stored holds a value here.
    return OfferBackup("L'ultimo backup degli archivi è stato effettuato il " + *stored +
                       ". Effettuarlo ora?");
}

}  // namespace core
