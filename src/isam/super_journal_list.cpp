/*
 * Turns the bytes found at a super-journal's name into a list of journals and decides whether a
 * batch can be settled from it. ListOf judges bytes already read; ReadSuperJournal and ListedAt
 * fetch them within the same limit and pass them on. The first returns a status and notes a
 * foreign list, the second gives a plain yes or no.
 */
#include "isam/super_journal_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "isam/beside_read.h"
#include "isam/file_in_the_way.h"
#include "isam/isam.h"
#include "isam/open_rule.h"
#include "isam/super_journal_name.h"

namespace isam::detail {

bool SuperJournalList::Lists(const std::string& journal) const {
    return std::find(journals.begin(), journals.end(), journal) != journals.end();
}

SuperJournalList ListOf(const std::string& path, const std::string& content) {
    SuperJournalList list;
    // An empty file passes this test and the loop below, so it stays Kind::Journals with nothing
    // listed.
    if (!content.empty() && content.find('\0') == std::string::npos) {
        list.kind = SuperJournalList::Kind::NoList;
        return list;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1) {
        const std::string entry = content.substr(start, end - start);
        if (!IsArchiveJournal(entry.c_str())) {
            list.kind = SuperJournalList::Kind::Foreign;
            break;
        }
        list.journals.push_back(InFolderOf(path, entry));
    }
    // Bytes after the last zero leave start short of the end: with an entry of 20 bytes, its zero
    // and 5 more bytes, start is 21 and the size 26.
    if (start != content.size()) list.kind = SuperJournalList::Kind::Foreign;
    // Entries accepted before the bad one are dropped too, so no part of a foreign list gets out.
    if (list.kind == SuperJournalList::Kind::Foreign) list.journals.clear();
    return list;
}

int ReadSuperJournal(const std::string& path, SuperJournalList& list) {
    std::string content;
    list = {};
    if (const int status = ReadBeside(path, kSuperJournalLimit, content); status != kOk)
        return status;
    list = ListOf(path, content);
    if (list.kind != SuperJournalList::Kind::Foreign) return kOk;
    NoteFileInTheWay(path.c_str(), FileInTheWay::What::ForeignJournalList);
    return kFileInTheWay;
}

bool ListedAt(const std::string& path, SuperJournalList& list) {
    list = {};
    const OpenAnswer opened = OpenByRule(AT_FDCWD, path.c_str(), O_RDONLY, 0, kSuperJournalLimit);
    if (opened.fd < 0) return false;
    std::string content;
    const int error = ReadUpTo(opened.fd, kSuperJournalLimit, content);
    close(opened.fd);
    if (error != 0 || content.size() > static_cast<std::size_t>(kSuperJournalLimit)) return false;
    list = ListOf(path, content);
    return list.kind == SuperJournalList::Kind::Journals;
}

}  // namespace isam::detail
