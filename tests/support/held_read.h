// What an operation of this workstation tells while another workstation stands stopped inside a
// save over an archive the operation reads (isam::test::HeldBatch, tests/isam/held_batch.h):
// held, the operation is told in use - one message, "L'archivio 2026ABcc è in uso su un'altra
// postazione: riprovare tra qualche istante.", naming the archive held - and does nothing of
// its work (no list, no paper, no write, never a shorter list or a refusal as of a value that
// is not there); let go, the same operation does its work and tells nothing. One case of a
// table of them:
//
//   const HeldRead cases[] = {
//       Held("the accounts' list", Archive::BankAccounts,
//            [] { return !ListBankAccounts(WithCash::Yes).empty(); }),
//   };
//   for (const HeldRead& c : cases) ExpectToldInUseWhileHeld(c, *messages);
//
// An archive opened per use is held while this workstation has it open already - another
// workstation's save may start at any moment after an open - so that the operation's reads,
// and not its open, meet the save (its open inside reuses the one made here). `run` answers
// whether the operation did its work whole; a case's own checks of what was written go in it
// too. The wait bound must be small while the cases run (HeldReadBound, a member of the test's
// fixture), and the test program linked with vemla_test_disk_faults.
#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/store/archive_list.h"
#include "core/store/open_archives.h"
#include "isam/held_batch.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

// The program's bound of its waits for another workstation made small while it lives, so that a
// held archive is told in use at once; the bound it replaced is put back at its end.
class HeldReadBound {
public:
    HeldReadBound() : before_(core::LockWaitLimit()) {
        core::SetLockWaitLimit(std::chrono::milliseconds(200));
    }
    ~HeldReadBound() { core::SetLockWaitLimit(before_); }
    HeldReadBound(const HeldReadBound&) = delete;
    HeldReadBound& operator=(const HeldReadBound&) = delete;

private:
    std::chrono::milliseconds before_;
};

struct HeldRead {
    const char* what;
    QString archive;  // the archive held: its path without extension (core::YearArchiveName)
    std::function<bool()> run;
    std::optional<core::store::Archive> openFirst{};  // an archive of the session opened per use
};

// The case of an archive of the company and year in use.
inline HeldRead Held(const char* what, core::store::Archive archive, std::function<bool()> run) {
    return {what, core::store::FileName(archive), std::move(run),
            core::store::StaysOpen(archive) ? std::nullopt : std::optional(archive)};
}

inline void ExpectToldInUseWhileHeld(const HeldRead& c, MessageRecorder& messages) {
    SCOPED_TRACE(c.what);
    const auto shown = [&] {
        const std::vector<QString> texts = messages.texts();
        return QStringList(texts.begin(), texts.end());
    };
    const QString name = QFileInfo(c.archive).fileName();
    messages.shown.clear();
    std::optional<core::store::OpenArchives> open;
    if (c.openFirst) open.emplace(std::vector<core::store::ArchiveUse>{*c.openFirst});
    {
        isam::test::HeldBatch held({c.archive.toStdString()});
        ASSERT_TRUE(held.holding()) << name.toStdString();
        EXPECT_FALSE(c.run()) << "done beside another workstation's save";
        EXPECT_EQ(shown(), QStringList{core::ArchiveInUseText(name)});
        EXPECT_TRUE(held.Release());
    }
    messages.shown.clear();
    EXPECT_TRUE(c.run()) << "not done once the other workstation went on";
    EXPECT_EQ(shown(), QStringList{});
}
