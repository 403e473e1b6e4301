/*
 * Keeps notebook pages and notecards as records found by a composed id, and the look of both
 * styles in a single parameters record. Pages are read and written through an archive that the
 * window holds open with OpenNotePages, while the parameters functions open their own archive for
 * the length of the call. SaveNotesLook merges the edited style with the stored other one and then
 * refreshes the session's copy.
 */
#include "organiser/notes_pages.h"

#include "core/store/finds.h"
#include "core/store/session_records.h"

namespace organiser {

namespace {
namespace store = core::store;
constexpr int kParametersReadPosition = 1312;
constexpr int kParametersWritePosition = 1311;
const QString kParametersId = QStringLiteral("1");
}  // namespace

QString NotebookPageId(int tab, int page) {
    // The tab fills the first marker and the page the second: tab 2, page 7 gives "12%2" and then
    // "1207".
    return QStringLiteral("1%1%2").arg(tab).arg(page, 2, 10, QLatin1Char('0'));
}

QString NotecardId(int card) { return QLatin1Char('2') + QString::number(card) + QStringLiteral("00"); }

std::unique_ptr<store::OpenArchives> OpenNotePages() {
    return std::make_unique<store::OpenArchives>(
        std::initializer_list<store::ArchiveUse>{store::Archive::NotePages});
}

NotePage ReadNotePage(const QString& id) {
    const auto found = store::FindId<core::NotePageRecord>(id);
    NotePage page;
    page.status = found.status;
    if (found) page.richText = found->pageText;
    return page;
}

int StoreNotePage(const QString& id, const QString& richText) {
    core::NotePageRecord record;
    record.pageText = richText;
    return store::Store(id, record);
}

void ReadNotesParameters() {
    const store::OpenArchives open({store::Archive::NotesParameters});
    store::ReadNotesParameters(kParametersReadPosition);
}

int EntryCount(NotesStyle style) { return style == NotesStyle::Notebook ? 5 : 8; }

bool SaveNotesLook(const NotesLook& look) {
    const store::OpenArchives open({store::Archive::NotesParameters});
    bool stored = false;
    {
        core::KeepFirstStatusReport reports;
        isam::Batch batch(open.Handles());
        core::CheckStatus(batch.status(), core::kOpWrite, core::kArchiveNotesParameters,
                          kParametersWritePosition);
        // If the batch did not start, nothing is read: a Found carrying the batch's status takes
        // its place and leads to the branch that writes nothing.
        const auto found = batch.status() == isam::kOk
                               ? store::FindId<core::NotesParametersRecord>(kParametersId)
                               : store::Found<core::NotesParametersRecord>{batch.status(), {}, {}, {}};
        if (found || !found.failed()) {
            core::NotesParametersRecord record;  // entries never edited stay zero or empty
            // What the record held (the session's last read when it has none yet).
            const core::NotesParametersRecord& kept = found ? *found : store::NotesParameters();
            // Saving the notebook takes five tabs and the cover from look and the eight cards from
            // kept; saving the cards does the reverse. The record is written whole, so entries not
            // copied here would be lost.
            const bool notebook = look.style == NotesStyle::Notebook;
            for (int i = 1; i <= 5; ++i) {
                record.notebookTabLabel[i] = notebook ? look.label[i] : kept.notebookTabLabel[i];
                record.notebookTabColour[i] = notebook ? look.colour[i] : kept.notebookTabColour[i];
                record.notebookLabelColour[i] =
                    notebook ? look.labelColour[i] : kept.notebookLabelColour[i];
            }
            for (int i = 1; i <= 8; ++i) {
                record.notecardTabLabel[i] = notebook ? kept.notecardTabLabel[i] : look.label[i];
                record.notecardTabColour[i] = notebook ? kept.notecardTabColour[i] : look.colour[i];
                record.notecardLabelColour[i] =
                    notebook ? kept.notecardLabelColour[i] : look.labelColour[i];
            }
            record.notebookCoverColour = notebook ? look.coverColour : kept.notebookCoverColour;
            if (core::CheckStatus(store::Store(kParametersId, record), core::kOpWrite,
                                  core::kArchiveNotesParameters, kParametersWritePosition) == isam::kOk) {
                // Answering true needs both the write and the commit to succeed; after a failed
                // write the batch is left uncommitted.
                stored = core::CheckStatus(batch.Commit(), core::kOpWrite,
                                           core::kArchiveNotesParameters,
                                           kParametersWritePosition) == isam::kOk;
            }
        } else {
            core::CheckStatus(found.status, core::kOpRead, core::kArchiveNotesParameters,
                              kParametersReadPosition);
        }
    }
    // The reread waits until the block has ended the batch, and runs after a failure too, so the
    // session's look follows the record rather than the edits.
    store::ReadNotesParameters(kParametersReadPosition);
    return stored;
}

}  // namespace organiser
