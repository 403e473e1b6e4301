#include "isam/settling_names.h"

#include <cstring>

#include "isam/super_journal_name.h"

namespace isam::detail {
namespace {

struct Settling {
    bool on = false;
    std::string journal;  // the hot journal being settled
    int superReads = 0;   // super-journals open to be read
};
thread_local Settling tSettling;

bool EndsWith(const char* text, const char* end) {
    const std::size_t n = std::strlen(text), m = std::strlen(end);
    return n >= m && std::strcmp(text + n - m, end) == 0;
}

}  // namespace

void JournalOpened(const std::string& journal, bool hot, const std::string& named) {
    tSettling.on = hot && !named.empty();
    tSettling.journal = tSettling.on ? journal : std::string();
}

void SuperJournalReadOpened() { ++tSettling.superReads; }

void SuperJournalReadClosed() {
    if (tSettling.superReads > 0) --tSettling.superReads;
}

bool InSettlingFolder(const char* name, std::string& inFolder) {
    if (!tSettling.on || name == nullptr ||
        !(IsSuperJournal(name) || (tSettling.superReads > 0 && EndsWith(name, "-journal")))) {
        return false;
    }
    inFolder = InFolderOf(tSettling.journal, name);
    return true;
}

}  // namespace isam::detail
