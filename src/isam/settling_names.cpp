#include "isam/settling_names.h"

#include "isam/isam.h"
#include "isam/super_journal_list.h"
#include "isam/super_journal_name.h"

namespace isam::detail {
namespace {

struct Settling {
    bool on = false;
    std::string journal;  // the hot journal being settled
    std::string named;    // the super-journal it names, as it names it
    int superReads = 0;   // super-journals open to be read
};
thread_local Settling tSettling;

}  // namespace

void JournalOpened(const std::string& journal, bool hot, const std::string& named) {
    tSettling.on = hot && !named.empty();
    tSettling.journal = tSettling.on ? journal : std::string();
    tSettling.named = tSettling.on ? named : std::string();
}

void SuperJournalReadOpened() { ++tSettling.superReads; }

void SuperJournalReadClosed() {
    if (tSettling.superReads > 0) --tSettling.superReads;
}

SettlingLook LookAt(const char* name, std::string& inFolder) {
    if (!tSettling.on || name == nullptr) return SettlingLook::AsNamed;
    if (IsSuperJournal(name)) {
        inFolder = InFolderOf(tSettling.journal, name);
        return name == tSettling.named ? SettlingLook::SuperJournal : SettlingLook::InFolder;
    }
    // While SQLite reads a super-journal, every look is at a name it lists.
    if (tSettling.superReads == 0) return SettlingLook::AsNamed;
    if (!IsArchiveJournal(name)) return SettlingLook::NotAJournal;
    inFolder = InFolderOf(tSettling.journal, name);
    return SettlingLook::InFolder;
}

int SettlingSuperJournal(const std::string& inFolder, bool& theBatchs) {
    theBatchs = false;
    SuperJournalList list;
    const int status = ReadSuperJournal(inFolder, list);
    if (status == kMissing) return kOk;
    if (status != kOk) return status;
    theBatchs = list.kind == SuperJournalList::Kind::Journals &&
                list.Lists(InFolderOf(inFolder, tSettling.journal));
    return kOk;
}

}  // namespace isam::detail
