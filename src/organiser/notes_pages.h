// The notebook pages and notecards of "nn", and the notes parameters record "1" of "parnot".
//
// Ids: a notebook page is "1", the tab (0-4) and the page in two digits ("1207": third tab,
// page 7); a notecard is "2", the card (0-7) and "00" ("2500": sixth card).
#pragma once

#include <QString>
#include <memory>

#include "core/store/open_archives.h"

#include "core/records/organiser_records.h"

namespace organiser {

QString NotebookPageId(int tab, int page);
QString NotecardId(int card);

// "nn" open for a notes window (status checks 2, 48, 1291 and 3, 48, 1293), until the scope
// answered is dropped.
std::unique_ptr<core::store::OpenArchives> OpenNotePages();
// The read of a page or card: status 0 with its rich text, kNotFound when it has no record
// yet, any other status when it could not be read.
struct NotePage {
    int status = 0;
    QString richText;
};
NotePage ReadNotePage(const QString& id);
// Stores a page or card; answers the status of the write.
int StoreNotePage(const QString& id, const QString& richText);
// The position of the status check of a failed store of a page or card.
inline constexpr int kNotePageStorePosition = 1292;

// Reads record "1" of "parnot" into the session's notes look (core::store::NotesParameters):
// open, read (status check 5, 47, 1312), close. A failure leaves the look as it stood.
void ReadNotesParameters();

// The entries of one style that a parameters window edits: captions, colours and caption
// colour codes of entries 1 to `count`, and, for the notebook, the cover colour.
enum class NotesStyle { Notebook, Notecards };
struct NotesLook {
    NotesStyle style = NotesStyle::Notebook;
    QString label[9];
    std::int32_t colour[9] = {};
    std::int16_t labelColour[9] = {};  // 1 white, 2 black, 0 neither ticked (kept)
    std::int32_t coverColour = 0;      // notebook only
};
int EntryCount(NotesStyle style);  // 5 or 8

// Stores the look of one style in record "1" of "parnot" in one batch: reads the record (a
// failure other than "not found" writes nothing), takes this style's entries from `look` and
// the other style's entries and the cover (for the notecards) from the record read, writes
// it whole, commits and reads it back into the session's notes look. Failures are reported
// by the status checks (write 4, 47, 1311); answers true when the record was stored.
bool SaveNotesLook(const NotesLook& look);

}  // namespace organiser
