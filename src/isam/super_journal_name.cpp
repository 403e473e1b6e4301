/*
 * Decides by name whether a file is a super-journal or an archive's journal, and reads from a
 * journal's tail the super-journal it names. The string from SuperJournalNamed is raw file
 * content: RefusedSuperJournal tests its file name, and InFolderOf replaces its folder with the
 * journal's own. An empty string stands for no super-journal named.
 */
#include "isam/super_journal_name.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "isam/archive_names.h"
#include "isam/file_in_the_way.h"
#include "isam/journal_bytes.h"

namespace isam::detail {
namespace {

// The last bytes of a journal that names a super-journal: the name, its length (4 bytes, big
// endian), the sum of its bytes (4 bytes) and SQLite's journal magic (journal_bytes.h).
constexpr std::uint32_t kMaxNameLength = 4096;

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The file name of a path: what follows its last slash.
const char* FileNameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

}  // namespace

bool IsSuperJournal(const char* path) {
    // SQLite appends "-mj%06X9%02X" to the database's name: the first database of the batch,
    // an archive's.
    constexpr std::string_view kMark = kSuperJournalMark;
    constexpr std::size_t kDigits = 9;
    const std::string_view name = FileNameOf(path);
    // Keeps the subtractions below from wrapping, as the sizes are unsigned, and leaves at least
    // one character for the database.
    if (name.size() <= kMark.size() + kDigits) return false;
    const std::string_view digits = name.substr(name.size() - kDigits);
    const std::string_view database = name.substr(0, name.size() - kDigits - kMark.size());
    // With the digits 0012AB9F0, digits[6] is the required 9.
    return name.substr(database.size(), kMark.size()) == kMark &&
           std::all_of(digits.begin(), digits.end(), IsUpperHex) && digits[6] == '9' &&
           ArchiveFileOf(database) == ArchiveFile::Data;
}

bool IsArchiveJournal(const char* path) {
    return ArchiveFileOf(FileNameOf(path)) == ArchiveFile::Journal;
}

bool SuperJournalsInFolderOf(const std::string& path, std::set<std::string>& found) {
    found.clear();
    const std::size_t slash = path.rfind('/');
    // The slash is kept, so a file in the root folder gives "/" and not an empty name.
    DIR* listing = opendir(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str());
    if (listing == nullptr) return false;
    while (const dirent* entry = readdir(listing))
        if (IsSuperJournal(entry->d_name)) found.insert(InFolderOf(path, entry->d_name));
    closedir(listing);
    return true;
}

std::string SuperJournalNamed(long long size,
                              const std::function<bool(char*, std::size_t, long long)>& readAt) {
    unsigned char tail[16];
    if (size < 20 || !readAt(reinterpret_cast<char*>(tail), sizeof tail, size - 16) ||
        std::memcmp(tail + 8, kJournalMagic, 8) != 0) {
        return {};
    }
    const std::uint32_t length = BigEndian32(tail);
    // The name must fit before the tail with 4 bytes to spare: at size 1000 and length 30 it
    // starts at offset 954.
    if (length == 0 || length > kMaxNameLength || static_cast<long long>(length) + 20 > size)
        return {};
    std::string name(length, '\0');
    if (!readAt(name.data(), length, size - 16 - static_cast<long long>(length))) return {};
    std::uint32_t sum = BigEndian32(tail + 4);
    // Each byte is taken off the stored sum, which must end at zero. Where char is signed, 0xC3
    // counts as -61; the unsigned subtraction wraps, so a negative value is well defined.
    for (char c : name) sum -= static_cast<std::uint32_t>(static_cast<int>(c));
    if (sum != 0) return {};
    // Cut at the first zero byte only now, since the sum covers the whole stored length. A name
    // that starts with a zero byte becomes empty and so counts as none.
    name.resize(std::strlen(name.c_str()));
    return name;
}

std::string InFolderOf(const std::string& journal, const std::string& named) {
    const std::size_t slash = journal.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : journal.substr(0, slash + 1);
    return folder + FileNameOf(named.c_str());
}

bool RefusedSuperJournal(const std::string& journal, const std::string& super) {
    if (super.empty() || IsSuperJournal(super.c_str())) return false;
    NoteFileInTheWay(journal.c_str(), FileInTheWay::What::ForeignSuperJournal);
    return true;
}

}  // namespace isam::detail
