// Another workstation stopped inside the commit of a save over some archives - its journals
// (and, over several archives, its super-journal) standing and its locks held, as a machine that
// froze or a share that stalled in the middle of a save leaves them - for the tests of what this
// workstation's reads, saves and reports tell meanwhile.
//
// The writer is a child process: in one batch it rewrites one record of each archive as it
// stands (an empty archive is given a record of empty fields), and stops at the first sync of its
// commit at which a read of the first archive has to wait for it. Release() lets it finish: its
// batch is then whole (and the archives as they were, but for an empty one's record). The
// destructor kills a writer not released: the next open rolls its batch back.
//
//   const isam::test::HeldBatch held({(core::gDataDir + "2026ABpc").toStdString()});
//   ASSERT_TRUE(held.holding());
//   ... the save, told "L'archivio 2026ABpc è in uso su un'altra postazione: ..."
//
// Link vemla_test_disk_faults (the stop at a sync is the power cut's layer, power_cut.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

class ChildProcess;

namespace isam::test {

class HeldBatch {
public:
    // `archives`: full names without extension, each an archive that exists.
    explicit HeldBatch(std::vector<std::string> archives);
    ~HeldBatch();
    HeldBatch(const HeldBatch&) = delete;
    HeldBatch& operator=(const HeldBatch&) = delete;

    // Whether the writer stands stopped, holding the archives.
    bool holding() const { return holding_; }
    // Lets the writer finish its commit, and waits for it: true when it committed.
    bool Release();

private:
    std::vector<std::string> archives_;
    std::unique_ptr<ChildProcess> writer_;
    bool holding_ = false;
};

// Whether a reader of another process meets `archive`'s database held by a writer at once
// (a read that would have to wait): SQLite's own reader, outside the library, in a child.
bool ReadWouldWait(const std::string& archive);

}  // namespace isam::test
