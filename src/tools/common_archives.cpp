/*
 * Sets up a data directory with the archives common to the companies, their starting records, and
 * the year's archives of the companies AB and AC. InstallCommonArchives drives it: an
 * InstallArchive call can hand the creation code a fill function, which gets the archive's handle
 * and writes its records through Put. The global core::gDataDir is pointed at the target directory
 * for the whole run and put back at the end.
 */
#include "tools/common_archives.h"

#include <functional>

#include "core/archive_creation.h"
#include "core/company_year_archives.h"
#include "core/records/company_record.h"
#include "core/records/deadline_records.h"
#include "core/records/organiser_records.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_code_record.h"
#include "core/session.h"
#include "core/store/whole_archives.h"

namespace tools {
namespace {

// Positions of the installer's status checks.
constexpr core::CreationPositions kPositions{2401, 2402, 2403, 2404};

// 19 first letters by 20 second letters give 380 codes, AB to ZZ. J, K, W, X and Y are in neither
// set; O and V are also left out of the first and A out of the second, so there is no AA.
const char kFirstLetters[] = "ABCDEFGHILMNPQRSTUZ";
const char kSecondLetters[] = "BCDEFGHILMNOPQRSTUVZ";

template <class R>
void Put(std::int32_t handle, const QString& id, const R& record, int archive) {
    core::WriteStartingRecord(handle, id, record, archive, kPositions);
}

// Creates the common archive `name` when it is missing, with the records `fill` writes.
template <class R>
void InstallArchive(const char* name, int archive,
                    const std::function<void(std::int32_t)>& fill = {}) {
    core::CreateMissingArchive<R>(core::CommonArchiveName(QString::fromLatin1(name)), archive,
                                  kPositions, fill);
}

// Each code gets a record, but only AB and AC get a name and the two flags; the other 378 are
// written with default values. The same two codes are named again in InstallCommonArchives for
// their year archives, so both places must change together.
void FillCompanies(std::int32_t handle) {
    for (const QString& code : CompanyCodes()) {
        core::CompanyRecord slot;
        if (code == QStringLiteral("AB")) slot.companyName = QStringLiteral("Azienda di prova");
        if (code == QStringLiteral("AC")) slot.companyName = QStringLiteral("Azienda AAAAAAAAA");
        if (!slot.companyName.isEmpty()) slot.slotUsed = slot.slotActive = 1;
        Put(handle, code, slot, core::kArchiveCompanies);
    }
}

void FillVatCodes(std::int32_t handle) {
    const struct {
        const char* code;
        double rate;
        std::int16_t nonDeductible;
        const char* description;
    } rows[] = {
        {"22", 22, 0, "Aliquota ordinaria 22%"},
        {"10", 10, 0, "Aliquota ridotta 10%"},
        {"5", 5, 0, "Aliquota ridotta 5%"},
        {"4", 4, 0, "Aliquota minima 4%"},
        {"ID", 22, 100, "Iva 22% indetraibile"},
        {"N1", 0, 0, "Escluso art. 15"},
        {"N2", 0, 0, "Non soggetto"},
        {"N3", 0, 0, "Non imponibile"},
        {"N4", 0, 0, "Esente art. 10"},
        {"N5", 0, 0, "Regime del margine"},
        {"N6", 0, 0, "Inversione contabile"},
        {"N7", 0, 0, "Iva assolta in altro stato UE"},
    };
    constexpr int kFilled = sizeof(rows) / sizeof(rows[0]);
    // Runs over kVatCodeRows, not over the table: the first 12 ids take a table row each, and any
    // after them are written as default records.
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        core::VatCodeRecord row;
        if (i < kFilled) {
            row.code = QString::fromUtf8(rows[i].code);
            row.rate = rows[i].rate;
            row.nonDeductiblePercent = rows[i].nonDeductible;
            row.description = QString::fromUtf8(rows[i].description);
        }
        Put(handle, core::VatCodeRowId(i), row, core::kArchiveVatCodes);
    }
}

// The figures follow the wording: 30/60/90 is 3 instalments with an interval of 1 month, a single
// payment at 90 days is 1 instalment with an interval of 3, and the "f.m." rows carry day rule 30.
void FillPaymentTerms(std::int32_t handle) {
    const struct {
        const char* description;
        const char* kind;
        std::int16_t instalments, intervalMonths, dayRule;
    } terms[] = {
        {"Rimessa diretta a vista", "rd", 0, 1, 0},
        {"Rimessa diretta 30 gg.", "rd", 1, 1, 0},
        {"Bonifico bancario 30 gg.", "rd", 1, 1, 0},
        {"Bonifico bancario 60 gg.", "rd", 1, 2, 0},
        {"Bonifico bancario 90 gg.", "rd", 1, 3, 0},
        {"Bonifico bancario 30 gg. f.m.", "rd", 1, 1, 30},
        {"Bonifico bancario 60 gg. f.m.", "rd", 1, 2, 30},
        {"Ri.Ba. 30 gg. f.m.", "rb", 1, 1, 30},
        {"Ri.Ba. 60 gg. f.m.", "rb", 1, 2, 30},
        {"Ri.Ba. 90 gg. f.m.", "rb", 1, 3, 30},
        {"Ri.Ba. 30/60 gg. f.m.", "rb", 2, 1, 30},
        {"Ri.Ba. 30/60/90 gg. f.m.", "rb", 3, 1, 30},
    };
    int id = 0;
    for (const auto& t : terms) {
        core::PaymentTermRecord term;
        term.description = QString::fromUtf8(t.description);
        term.kind = QString::fromLatin1(t.kind);
        term.instalments = t.instalments;
        term.intervalMonths = t.intervalMonths;
        term.dayRule = t.dayRule;
        // Ids come from the table order, 0001 to 0012, so a term inserted in the middle would
        // renumber those after it.
        Put(handle, QString::number(++id).rightJustified(4, '0'), term, core::kArchivePaymentTerms);
    }
}

void FillNotesParameters(std::int32_t handle) {
    core::NotesParametersRecord notes;
    const char* const tabs[] = {"Generale", "Lavoro", "Clienti", "Fornitori", "Varie"};
    const std::int32_t tabColours[] = {0xC0E0FF, 0xC0FFC0, 0xFFE0C0, 0xE0C0FF, 0xC0FFFF};
    // The record's arrays are filled from 1 while the local ones start at 0, hence i - 1; element
    // 0 keeps its default.
    for (int i = 1; i <= 5; ++i) {
        notes.notebookTabLabel[i] = QString::fromUtf8(tabs[i - 1]);
        notes.notebookTabColour[i] = tabColours[i - 1];
        notes.notebookLabelColour[i] = 2;
    }
    const char* const cards[] = {"Promemoria", "Telefonate", "Appuntamenti", "Scadenze",
                                 "Idee",       "Acquisti",   "Indirizzi",    "Varie"};
    for (int i = 1; i <= 8; ++i) {
        notes.notecardTabLabel[i] = QString::fromUtf8(cards[i - 1]);
        // Eight cards share five colours, so the index wraps: card 5 takes the last, and card 6
        // gets (6 - 1) % 5 = 0, the first again.
        notes.notecardTabColour[i] = tabColours[(i - 1) % 5];
        notes.notecardLabelColour[i] = 2;
    }
    notes.notebookCoverColour = 0x4080C0;
    Put(handle, QStringLiteral("1"), notes, core::kArchiveNotesParameters);
}

}  // namespace

QStringList CompanyCodes() {
    QStringList codes;
    for (const char* first = kFirstLetters; *first; ++first)
        for (const char* second = kSecondLetters; *second; ++second)
            codes << QString(QChar::fromLatin1(*first)) + QChar::fromLatin1(*second);
    return codes;
}

bool InstallCommonArchives(const QString& dataDir, const QString& year) {
    const QString previousDataDir = core::gDataDir;
    // Set before the first archive name is built; an early return added below would leave the
    // program on this directory.
    core::gDataDir = dataDir;
    InstallArchive<core::CompanyRecord>("dataz", core::kArchiveCompanies, FillCompanies);
    InstallArchive<core::VatCodeRecord>("civa", core::kArchiveVatCodes, FillVatCodes);
    InstallArchive<core::PaymentTermRecord>("cpag", core::kArchivePaymentTerms, FillPaymentTerms);
    InstallArchive<core::ParametersRecord>(
        "param", core::kArchiveParameters, [](std::int32_t handle) {
            Put(handle, QStringLiteral("1"), core::DefaultParametersRecord(),
                core::kArchiveParameters);
        });
    InstallArchive<core::AgendaNoteRecord>("gg", core::kArchiveAgenda);
    InstallArchive<core::NotePageRecord>("nn", core::kArchiveNotePages);
    InstallArchive<core::NotesParametersRecord>("parnot", core::kArchiveNotesParameters,
                                                FillNotesParameters);
    // What counts is that each archive exists now, so one that was there before the run passes
    // too.
    bool complete = true;
    for (const char* name : {"dataz", "civa", "cpag", "param", "gg", "nn", "parnot"})
        complete = core::store::ExistsByName(core::CommonArchiveName(QString::fromLatin1(name))) &&
                   complete;
    // The call must stand to the left of &&: AC is then still attempted when AB has failed, while
    // a single false keeps the result false.
    for (const char* code : {"AB", "AC"})
        complete = core::CreateCompanyYearArchives(year, QString::fromLatin1(code)) && complete;
    core::gDataDir = previousDataDir;
    return complete;
}

}  // namespace tools
