#include "isam/batch_judge.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "isam/archive_names.h"
#include "isam/file_in_the_way.h"
#include "isam/journal_state.h"
#include "isam/open_rule.h"
#include "isam/super_journal_name.h"
#include "isam/system_open.h"

namespace isam::detail {
namespace {

constexpr std::string_view kJournalSuffix = kJournalEnding;
constexpr std::string_view kDataSuffix = kDataEnding, kLayoutSuffix = kLayoutEnding;

// A file read through the one open rule; false (nothing noted) for what it refuses, and for a
// file that is not there.
template <class Use>
bool ReadOpened(const std::string& path, Use use) {
    const OpenAnswer opened = OpenByRule(AT_FDCWD, path.c_str(), O_RDONLY);
    if (opened.fd < 0) return false;
    struct stat info;
    const bool done =
        fstat(opened.fd, &info) == 0 && use(opened.fd, static_cast<long long>(info.st_size));
    close(opened.fd);
    return done;
}

std::function<bool(char*, std::size_t, long long)> ReaderOf(int fd) {
    return [fd](char* buffer, std::size_t amount, long long offset) {
        return pread(fd, buffer, amount, offset) == static_cast<ssize_t>(amount);
    };
}

struct JournalRead {
    RecordedState state;
    std::string named;     // the super-journal it names, in its folder; "" for none
    std::string identity;  // its size and first header: another journal at its name differs
};

std::string IdentityOf(int fd, long long size) {
    char header[28] = {};
    const ssize_t n = pread(fd, header, sizeof header, 0);
    return std::to_string(size) + ":" +
           std::string(header, n > 0 ? static_cast<std::size_t>(n) : 0);
}

bool ReadJournal(const std::string& path, JournalRead& journal) {
    return ReadOpened(path, [&](int fd, long long size) {
        const auto reader = ReaderOf(fd);
        journal.state = RecordedBy(size, reader);
        const std::string named = SuperJournalNamed(size, reader);
        journal.named = named.empty() ? named : InFolderOf(path, named);
        journal.identity = IdentityOf(fd, size);
        return true;
    });
}

std::string IdentityAt(const std::string& path) {
    std::string identity;
    ReadOpened(path, [&](int fd, long long size) {
        identity = IdentityOf(fd, size);
        return true;
    });
    return identity;
}

// The database of a journal (NAME.ISD of NAME.ISD-journal) as it is: its first bytes, its
// size, and whether its archive's layout file stands. Read through SQLite's own VFS, as the
// checked open opens it: a descriptor of a database closed outside it would let go every lock
// that this process's connections hold on it, and the VFS keeps such a descriptor open until
// they are let go.
bool ReadPresent(const std::string& journalPath, PresentState& present) {
    const std::string data = journalPath.substr(0, journalPath.size() - kJournalSuffix.size());
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs == nullptr) return false;
    std::vector<char> space(static_cast<std::size_t>(vfs->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(space.data());
    file->pMethods = nullptr;
    int opened;
    {
        const CheckedOpen checked(data.c_str(), -1);
        int flags = 0;
        opened =
            vfs->xOpen(vfs, data.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags);
    }
    // What the checked open refused is no database of the batch here, and nothing to tell.
    ForgetRefusedOpen();
    bool read = false;
    if (opened == SQLITE_OK) {
        sqlite3_int64 size = 0;
        const int rc = file->pMethods->xRead(file, present.header.data(),
                                             static_cast<int>(present.header.size()), 0);
        read = (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ) &&
               file->pMethods->xFileSize(file, &size) == SQLITE_OK;
        present.fileSize = size;
    }
    if (file->pMethods != nullptr) file->pMethods->xClose(file);
    if (!read) return false;
    present.created = false;
    if (std::string_view(data).ends_with(kDataSuffix)) {
        const std::string layout =
            data.substr(0, data.size() - kDataSuffix.size()) + std::string(kLayoutSuffix);
        struct stat info;
        present.created = lstat(layout.c_str(), &info) == 0 || errno != ENOENT;
    }
    return true;
}

// What a journal of a batch is, judged against its database.
struct Member {
    bool stands = false;   // a journal stands at the name
    bool ofBatch = false;  // and names the batch's super-journal
    bool played = false;   // one that SQLite plays back (else not synced yet)
    bool fits = true;
};

// The journal `path` as a journal of the batch of the super-journal `super` ("" for a journal
// of no super-journal: its batch alone).
Member JudgeMember(const std::string& path, const std::string& super) {
    Member member;
    JournalRead journal;
    if (!std::string_view(path).ends_with(kJournalSuffix) || !ReadJournal(path, journal))
        return member;
    member.stands = true;
    if (journal.named != super) return member;
    member.played = journal.state.header == RecordedState::Header::Synced;
    PresentState present;
    // Gone, or another one, once the database was read: settled meanwhile by another
    // workstation.
    if (!ReadPresent(path, present) || IdentityAt(path) != journal.identity) return member;
    member.ofBatch = true;
    member.fits =
        member.played ? LeadsTo(journal.state, present) : Untouched(journal.state, present);
    return member;
}

// The batch of `super`, listing `list`, with `first` (one of the journals it lists, or "")
// named first. Every journal it lists that stands is named with it: a journal not synced yet
// names its super-journal only from the batch's commit on.
Judged JudgeBatchOf(const std::string& super, const SuperJournalList& list,
                    const std::string& first) {
    Judged judged;
    if (!first.empty()) judged.files.push_back(first);
    judged.files.push_back(super);
    bool refused = false, played = false;
    for (const std::string& journal : list.journals) {
        const Member member = JudgeMember(journal, super);
        if (member.stands && journal != first) judged.files.push_back(journal);
        if (!member.ofBatch) continue;
        refused = refused || !member.fits;
        played = played || member.played;
    }
    // A batch none of whose journals SQLite plays back changes nothing: settled, its files go.
    judged.fits = !(refused && played);
    return judged;
}

// The batches of the super-journals in the folder of `journalPath` that list it: the first
// that does not fit, else one that fits.
Judged JudgeBatchesListing(const std::string& journalPath) {
    std::set<std::string> supers;
    SuperJournalsInFolderOf(journalPath, supers);
    for (const std::string& super : supers) {
        SuperJournalList list;
        if (!ListedAt(super, list) || !list.Lists(journalPath)) continue;
        if (Judged judged = JudgeBatchOf(super, list, journalPath); !judged.fits) return judged;
    }
    return {};
}

}  // namespace

Judged JudgeJournal(const std::string& journalPath) {
    JournalRead journal;
    if (!ReadJournal(journalPath, journal)) return {};
    if (journal.named.empty()) {
        // A journal not synced yet names no super-journal, though it may be one that a batch
        // lists: with that batch. Else its batch is itself alone, and it is judged when SQLite
        // plays it back.
        if (journal.state.header == RecordedState::Header::Unsynced)
            return JudgeBatchesListing(journalPath);
        const Member member = JudgeMember(journalPath, "");
        if (!member.ofBatch || !member.played || member.fits) return {};
        return {false, {journalPath}};
    }
    SuperJournalList list;
    if (!IsSuperJournal(journal.named.c_str()) || !ListedAt(journal.named, list) ||
        !list.Lists(journalPath))
        return {};
    return JudgeBatchOf(journal.named, list, journalPath);
}

Judged JudgeBatch(const std::string& superPath, const SuperJournalList& list) {
    return JudgeBatchOf(superPath, list, "");
}

bool RefusedAsOlderState(const std::string& journalPath) {
    const Judged judged = JudgeJournal(journalPath);
    if (judged.fits) return false;
    NoteFileInTheWay(judged.files.front().c_str(), FileInTheWay::What::OlderState,
                     std::vector<std::string>(judged.files.begin() + 1, judged.files.end()));
    return true;
}

}  // namespace isam::detail
