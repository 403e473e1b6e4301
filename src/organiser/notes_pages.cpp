#include "organiser/notes_pages.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/session.h"

namespace organiser {

namespace {
constexpr int kOpenPosition = 1291;
constexpr int kClosePosition = 1293;
constexpr int kParametersReadPosition = 1312;
constexpr int kParametersWritePosition = 1311;
const QString kParametersId = QStringLiteral("1");

int ReadParametersRecord() {
    core::ReadRecord(core::gNotesParametersFile, 0, core::kReadFind, kParametersId,
                     core::gNotesParametersReadBuffer);
    return core::gIsamStatus;
}
}  // namespace

QString NotebookPageId(int tab, int page) {
    return QStringLiteral("1%1%2").arg(tab).arg(page, 2, 10, QLatin1Char('0'));
}

QString NotecardId(int card) { return QLatin1Char('2') + QString::number(card) + QStringLiteral("00"); }

void OpenNotePages() {
    core::OpenArchive(core::CommonArchiveName(QStringLiteral("nn")), core::gNotePageFile);
    core::CheckIsamStatus(core::kOpOpen, core::kArchiveNotePages, kOpenPosition);
}

void CloseNotePages() {
    core::CloseArchive(core::gNotePageFile);
    core::CheckIsamStatus(core::kOpClose, core::kArchiveNotePages, kClosePosition);
}

NotePage ReadNotePage(const QString& id) {
    NotePage page;
    page.status = core::ReadRecord(core::gNotePageFile, 0, core::kReadFind, id,
                                   core::gNotePageReadBuffer);
    if (page.status == isam::kOk) page.richText = core::gNotePageReadBuffer.pageText;
    return page;
}

int StoreNotePage(const QString& id, const QString& richText) {
    core::gNotePageWriteBuffer = core::NotePageRecord{};
    core::gNotePageWriteBuffer.pageText = richText;
    return core::WriteRecord(core::gNotePageFile, id, core::gNotePageWriteBuffer,
                             core::kWriteStore);
}

void ReadNotesParameters() {
    core::OpenNotesParametersFile();
    ReadParametersRecord();
    core::CheckIsamStatus(core::kOpRead, core::kArchiveNotesParameters, kParametersReadPosition);
    core::CloseNotesParametersFile();
}

int EntryCount(NotesStyle style) { return style == NotesStyle::Notebook ? 5 : 8; }

bool SaveNotesLook(const NotesLook& look) {
    core::OpenNotesParametersFile();
    bool stored = false;
    {
        core::DeferStatusReports reports;
        isam::Batch batch(core::gNotesParametersFile);
        core::gIsamStatus = std::int16_t(batch.status());
        core::CheckIsamStatus(core::kOpWrite, core::kArchiveNotesParameters,
                              kParametersWritePosition);
        const int read = batch.status() == isam::kOk ? ReadParametersRecord() : batch.status();
        if (read == isam::kOk || read == isam::kNotFound) {
            core::NotesParametersRecord record;  // entries never edited stay zero or empty
            const core::NotesParametersRecord& kept = core::gNotesParametersReadBuffer;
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
            core::gNotesParametersWriteBuffer = record;
            core::WriteRecord(core::gNotesParametersFile, kParametersId,
                              core::gNotesParametersWriteBuffer, core::kWriteStore);
            core::CheckIsamStatus(core::kOpWrite, core::kArchiveNotesParameters,
                                  kParametersWritePosition);
            if (core::gIsamStatus == isam::kOk) {
                core::gIsamStatus = std::int16_t(batch.Commit());
                core::CheckIsamStatus(core::kOpWrite, core::kArchiveNotesParameters,
                                      kParametersWritePosition);
                stored = core::gIsamStatus == isam::kOk;
            }
        } else {
            core::CheckIsamStatus(core::kOpRead, core::kArchiveNotesParameters,
                                  kParametersReadPosition);
        }
    }
    ReadParametersRecord();
    core::CheckIsamStatus(core::kOpRead, core::kArchiveNotesParameters, kParametersReadPosition);
    core::CloseNotesParametersFile();
    return stored;
}

}  // namespace organiser
