#include "organiser/agenda_notes.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "main_window/load_sequence.h"

namespace organiser {

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr int kDayDigits = 8;
}  // namespace

int DayNumber(const QDate& date) { return int(kDayZero.daysTo(date)); }

QDate DateOfDayNumber(int day) { return kDayZero.addDays(day); }

QString AgendaRecordId(int day) {
    return QStringLiteral("%1").arg(day, kDayDigits, 10, QLatin1Char('0')) + mainwindow::gUserName;
}

std::optional<QString> LoadAgendaNote(int day) {
    if (core::ReadRecord(core::gAgendaFile, 0, core::kReadFind, AgendaRecordId(day),
                         core::gAgendaNoteReadBuffer) != isam::kOk)
        return std::nullopt;
    return core::gAgendaNoteReadBuffer.richText;
}

int SaveAgendaNote(int day, const QString& plainText, const QString& richText) {
    const QString id = AgendaRecordId(day);
    if (plainText.isEmpty()) {
        const int status = core::DeleteRecord(core::gAgendaFile, id);
        return status == isam::kNotFound ? isam::kOk : status;
    }
    core::gAgendaNoteWriteBuffer.plainText = plainText;
    core::gAgendaNoteWriteBuffer.richText = richText;
    return core::WriteRecord(core::gAgendaFile, id, core::gAgendaNoteWriteBuffer,
                             core::kWriteStore);
}

AgendaHit SearchAgenda(int fromDay, const QString& text, SearchDirection direction) {
    AgendaHit hit;
    QString id = AgendaRecordId(fromDay);
    // Only places the position: the day shown is never a hit.
    core::ReadRecord(core::gAgendaFile, 0, core::kReadFind, id, core::gAgendaNoteReadBuffer, &id);
    const int op = direction == SearchDirection::Forward ? core::kReadNext : core::kReadPrevious;
    for (;;) {
        const int status =
            core::ReadRecord(core::gAgendaFile, 0, op, id, core::gAgendaNoteReadBuffer, &id);
        if (status == isam::kNotFound) return hit;
        if (status != isam::kOk) {
            hit.kind = AgendaHit::Failed;
            hit.status = status;
            return hit;
        }
        if (id.mid(kDayDigits) != mainwindow::gUserName) continue;
        const int day = id.left(kDayDigits).toInt();
        if (day <= 0) continue;
        const int position =
            core::gAgendaNoteReadBuffer.plainText.indexOf(text, 0, Qt::CaseInsensitive);
        if (position < 0) continue;
        hit.kind = AgendaHit::Found;
        hit.day = day;
        hit.position = position;
        hit.richText = core::gAgendaNoteReadBuffer.richText;
        return hit;
    }
}

void SaveFailureReport::After(int status) {
    if (status == isam::kOk) {
        armed_ = true;
        return;
    }
    if (!armed_) return;
    armed_ = false;
    core::gIsamStatus = status;
    core::CheckIsamStatus(core::kOpWrite, archive_, position_);
}

}  // namespace organiser
