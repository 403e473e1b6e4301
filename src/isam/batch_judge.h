// Whether a journal left beside an archive, with the batch it belongs to, can have been left
// by a batch of the program over the archives as they are now: judged whole before a page of
// any of them is played back, and as one batch, so that a batch is played back into every
// archive it wrote or into none.
//
// A journal that names no super-journal is its batch alone: it is judged against its database
// (journal_state.h: LeadsTo). One that names a super-journal standing in its folder that lists
// it (super_journal_list.h) is one of that batch's: every journal the super-journal lists that
// stands and names it is judged against its own database - one that SQLite plays back by
// LeadsTo, one not yet synced by Untouched (its batch died before writing that database). One
// that fails makes the whole batch no batch of the program (an older copy of the folder brought
// back, or files made up): none of its journals is played back, nor any of its files removed,
// and the refusal names them all - every journal the super-journal lists that stands, as a
// journal names its super-journal only once its batch commits: one not synced yet that names
// none is judged with the batch of a super-journal in its folder that lists it. (A batch none
// of whose journals SQLite plays back changes nothing: it fits.) A journal whose super-journal
// is gone is of a batch that
// committed (SQLite plays nothing of it back); one whose super-journal is no list of archives'
// journals, or lists others, is left to the rules that judge those (settling_names.h): neither
// is judged here.
//
// The files are read through the one open rule (open_rule.h), nothing noted, nothing written.
// Another workstation may be settling the same batch meanwhile: a journal it removed, or one
// that is no longer the one first read once its database was read, is no longer the batch's.
#pragma once

#include <string>
#include <vector>

#include "isam/super_journal_list.h"

namespace isam::detail {

struct Judged {
    bool fits = true;
    // When it does not: the journal judged, then the super-journal and the batch's other
    // journals.
    std::vector<std::string> files;
};

// The journal `journalPath` (NAME.ISD-journal beside the database NAME.ISD) with its batch.
// Fits when there is no such journal.
Judged JudgeJournal(const std::string& journalPath);

// The batch whose super-journal `superPath` lists `list`.
Judged JudgeBatch(const std::string& superPath, const SuperJournalList& list);

// True, noted for LastFileInTheWay (FileInTheWay::What::OlderState, every file of the batch
// named), when JudgeJournal finds that `journalPath` does not fit.
bool RefusedAsOlderState(const std::string& journalPath);

}  // namespace isam::detail
