// The agenda "gg": one note per day and user, stored under the day number in eight digits
// followed by the user name ("00045292amministratore"), with its plain text (read by the
// search) and its rich text (shown and printed). Day numbers count days from 30/12/1899.
#pragma once

#include <QDate>
#include <QString>

namespace organiser {

// The calendar's range: 01/01/1995 to 31/12/2050.
inline constexpr int kFirstAgendaDay = 34700;
inline constexpr int kLastAgendaDay = 55153;

int DayNumber(const QDate& date);
QDate DateOfDayNumber(int day);
QString AgendaRecordId(int day);  // with gUserName

// The read of the day's note: status 0 with its rich text, kNotFound when the day has no note,
// any other status when it could not be read (which the caller tells).
struct AgendaNote {
    int status = 0;
    QString richText;
};
AgendaNote LoadAgendaNote(int day);

// Stores the day's note: a note whose plain text is empty deletes the day's record (when
// there is one). Answers the status of the write (0 also when there was nothing to delete).
int SaveAgendaNote(int day, const QString& plainText, const QString& richText);

enum class SearchDirection { Forward, Backward };
struct AgendaHit {
    enum Kind { Found, End, Failed } kind = End;
    int day = 0;         // Found: the day of the note
    int position = 0;    // Found: where the text starts in the plain text, from 0
    QString richText;    // Found: the note
    int status = 0;      // Failed: the status of the read that failed
};
// Walks "gg" from the day shown (excluded) in the direction given, to the first note of the
// current user whose plain text holds `text` (letters compared without case). A record of a
// day 0 or below is never a hit. Any read failure other than the archive's end stops the walk.
AgendaHit SearchAgenda(int fromDay, const QString& text, SearchDirection direction);

// Reports a failed save through the archive status check once, and again only after a save
// has succeeded, so that a note typed into a failing archive does not bring a message at
// every keystroke.
class SaveFailureReport {
public:
    SaveFailureReport(int archive, int position) : archive_(archive), position_(position) {}
    void After(int status);

private:
    int archive_;
    int position_;
    bool armed_ = true;
};

}  // namespace organiser
