#include "isam/stale_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "isam/archive_files.h"

namespace isam::detail {
namespace {

// The last bytes of a journal that names a super-journal: the name, its length (4 bytes, big
// endian), the sum of its bytes (4 bytes) and SQLite's journal magic.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::uint32_t kMaxNameLength = 4096;
constexpr const char* kSuperJournalMark = ".ISD-mj";

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The super-journal that a journal names, or "" (none, or not readable).
std::string SuperJournalOf(const std::string& journalPath) {
    const int fd = open(journalPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string name;
    const off_t size = lseek(fd, 0, SEEK_END);
    unsigned char tail[16];
    if (size >= 20 && pread(fd, tail, sizeof tail, size - 16) == 16 &&
        std::memcmp(tail + 8, kJournalMagic, 8) == 0) {
        const std::uint32_t length = BigEndian32(tail);
        if (length > 0 && length <= kMaxNameLength && static_cast<off_t>(length) + 20 <= size) {
            name.resize(length);
            if (pread(fd, name.data(), length, size - 16 - static_cast<off_t>(length)) !=
                static_cast<ssize_t>(length)) {
                name.clear();
            }
            std::uint32_t sum = BigEndian32(tail + 4);
            for (char c : name) sum -= static_cast<std::uint32_t>(static_cast<int>(c));
            if (sum != 0) name.clear();
            name.resize(std::strlen(name.c_str()));
        }
    }
    close(fd);
    return name;
}

// The journals a super-journal lists (full paths, each ended by a zero byte).
std::vector<std::string> JournalsListed(const std::string& superPath) {
    std::vector<std::string> journals;
    const int fd = open(superPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return journals;
    std::string content;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\0', start)) != std::string::npos; start = end + 1) {
        if (end > start) journals.push_back(content.substr(start, end - start));
    }
    return journals;
}

// A write on `db` that changes nothing, without waiting for other processes: it rolls back a
// hot journal and removes a cold one. False when another process holds the database.
bool SettleOn(sqlite3* db) {
    sqlite3_busy_timeout(db, 0);
    const bool done = sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version=0; COMMIT;", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return done;
}

bool Settle(const std::string& dataPath) {
    sqlite3* db = nullptr;
    bool done = OpenDatabase(dataPath, db) == kOk && SettleOn(db);
    sqlite3_close_v2(db);
    return done;
}

std::string WithoutSuffix(const std::string& path, std::size_t suffixStart) {
    return path.substr(0, suffixStart);
}

// The path without symbolic links or relative parts, as SQLite names journals; "" when the
// file does not exist.
std::string Canonical(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string canonical(resolved);
    free(resolved);
    return canonical;
}

// Finishes the super-journal of a dead batch: every database it lists is rolled back, then it
// is removed. The batch's host is held (BEGIN IMMEDIATE) meanwhile, so that no batch of a live
// process can be using it: such a batch holds its host from its start to after its commit.
void FinishSuperJournal(const std::string& superPath) {
    const std::size_t mark = superPath.rfind("-mj");
    if (mark == std::string::npos || !Exists(superPath)) return;
    const std::string hostPath = WithoutSuffix(superPath, mark);
    sqlite3* host = nullptr;
    if (OpenDatabase(hostPath, host) != kOk) {
        sqlite3_close_v2(host);
        return;
    }
    sqlite3_busy_timeout(host, 0);
    if (sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        bool settled = true;
        for (const std::string& journal : JournalsListed(superPath)) {
            const std::string suffix = "-journal";
            if (journal.size() <= suffix.size() ||
                journal.compare(journal.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            const std::string dataPath = WithoutSuffix(journal, journal.size() - suffix.size());
            if (Exists(journal) && Canonical(dataPath) != Canonical(hostPath) && !Settle(dataPath)) {
                settled = false;
            }
        }
        if (settled && unlink(superPath.c_str()) == 0) SyncDirectoryOf(superPath);
        sqlite3_exec(host, "PRAGMA user_version=0; COMMIT;", nullptr, nullptr, nullptr);
    }
    if (!sqlite3_get_autocommit(host)) sqlite3_exec(host, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(host);
}

// The super-journals in the folder of `path`.
std::set<std::string> SuperJournalsBeside(const std::string& path) {
    std::set<std::string> found;
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return found;
    while (const dirent* entry = readdir(listing)) {
        if (std::strstr(entry->d_name, kSuperJournalMark) != nullptr) {
            found.insert(slash == std::string::npos ? entry->d_name : dir + entry->d_name);
        }
    }
    closedir(listing);
    return found;
}

}  // namespace

void ClearStaleJournal(sqlite3* db, const std::string& dataPath) {
    std::set<std::string> supers = SuperJournalsBeside(dataPath);
    if (std::string named = SuperJournalOf(dataPath + "-journal"); !named.empty()) {
        supers.insert(std::move(named));
    }
    SettleOn(db);
    for (const std::string& super : supers) FinishSuperJournal(super);
}

}  // namespace isam::detail
