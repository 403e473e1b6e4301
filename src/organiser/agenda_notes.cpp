/*
 * Stores, reads and searches agenda notes through core::store, with AgendaRecordId building the
 * key that load, save and search share. That key takes core::gUserName at the moment of the call,
 * so the same day leads to another record once the user changes. Load and save return the store's
 * status, and SaveFailureReport decides which failed saves reach core::CheckStatus.
 */
#include "organiser/agenda_notes.h"

#include "core/records/organiser_records.h"
#include "core/session.h"
#include "core/store/finds.h"

namespace organiser {

namespace {
namespace store = core::store;
using core::AgendaNoteRecord;
const QDate kDayZero(1899, 12, 30);
constexpr int kDayDigits = 8;
}  // namespace

int DayNumber(const QDate& date) { return int(kDayZero.daysTo(date)); }

QDate DateOfDayNumber(int day) { return kDayZero.addDays(day); }

QString AgendaRecordId(int day) {
    // Zero padding makes the text order of the ids follow the days, which SearchAgenda needs to
    // walk them by date.
    return QStringLiteral("%1").arg(day, kDayDigits, 10, QLatin1Char('0')) + core::gUserName;
}

AgendaNote LoadAgendaNote(int day) {
    const auto note = store::FindId<AgendaNoteRecord>(AgendaRecordId(day));
    return {note.status, note ? note->richText : QString()};
}

int SaveAgendaNote(int day, const QString& plainText, const QString& richText) {
    const QString id = AgendaRecordId(day);
    if (plainText.isEmpty()) {
        const int status = store::Remove<AgendaNoteRecord>(id);
        return status == isam::kNotFound ? isam::kOk : status;
    }
    return store::Store(id, AgendaNoteRecord{plainText, richText});
}

AgendaHit SearchAgenda(int fromDay, const QString& text, SearchDirection direction) {
    AgendaHit hit;
    // Only places the position: the day shown is never a hit.
    store::FindId<AgendaNoteRecord>(AgendaRecordId(fromDay));
    for (;;) {
        const auto note = direction == SearchDirection::Forward
                              ? store::Next<AgendaNoteRecord>(core::kIdIndex)
                              : store::Previous<AgendaNoteRecord>(core::kIdIndex);
        // Running out of records is the normal end: hit still has its default kind, End.
        if (note.status == isam::kNotFound) return hit;
        if (note.status != isam::kOk) {
            hit.kind = AgendaHit::Failed;
            hit.status = note.status;
            return hit;
        }
        // The index holds the notes of all users side by side, day first, so those of others turn
        // up in the walk and are passed over.
        if (note.id.mid(kDayDigits) != core::gUserName) continue;
        const int day = note.id.left(kDayDigits).toInt();
        if (day <= 0) continue;
        // An empty text is found at position 0, so it would match the user's first note met.
        const int position = note->plainText.indexOf(text, 0, Qt::CaseInsensitive);
        if (position < 0) continue;
        hit.kind = AgendaHit::Found;
        hit.day = day;
        hit.position = position;
        hit.richText = note->richText;
        return hit;
    }
}

void SaveFailureReport::After(int status) {
    if (status == isam::kOk) {
        armed_ = true;
        return;
    }
    // Failure, failure, success, failure gives two reports, for the first and the last: only a
    // success arms it again.
    if (!armed_) return;
    armed_ = false;
    core::CheckStatus(status, core::kOpWrite, archive_, position_);
}

}  // namespace organiser
