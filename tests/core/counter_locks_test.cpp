// Counter locks between workstations: the bounded wait, the scoped lock, and counter draws
// that two processes make at once.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/record_lock_wait.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/record_locks.h"
#include "core/store/session_archives.h"
#include "isam/isam.h"
#include "support/child_process.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"

namespace {

using namespace std::chrono_literals;

class CounterLocks : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        core::SetLockWaitLimit(60ms);
        ASSERT_EQ(otherWorkstation.emplace(core::YearArchiveName("pr")).status(), 0);
    }
    void TearDown() override {
        otherWorkstation.reset();
        core::SetLockWaitLimit(10000ms);
    }

    DataDirFixture data;
    MessageRecorder messages;
    std::optional<OwnHandle> otherWorkstation;  // a second handle: its locks conflict with ours
};

TEST_F(CounterLocks, AWaitForALockHeldElsewhereEndsAfterTheLimitAndWritesNothing) {
    ASSERT_EQ(core::store::TryLock(*otherWorkstation, "iv"), 0);
    {
        core::CounterLock locks({"scaclird", "iv"});
        EXPECT_FALSE(locks.granted());
        EXPECT_EQ(locks.status(), isam::kBusy);
    }
    // The lock taken before the refused one was released with it.
    EXPECT_EQ(core::store::TryLock(*otherWorkstation, "scaclird"), 0);
    EXPECT_EQ(core::LockCounter("iv"), isam::kBusy);
    EXPECT_EQ(core::LastArchiveStatus(), isam::kBusy);
    core::ShowArchiveInUse();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, core::ArchiveInUseText(core::gYear + "ABpr"));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, "Errore");
}

TEST_F(CounterLocks, AScopedLockIsReleasedOnEveryWayOut) {
    const auto saveThatStopsEarly = [](bool stop) {
        core::CounterLock locks({"iv", "dati"});
        if (!locks.granted() || stop) return false;
        return true;
    };
    for (const bool stop : {true, false}) {
        EXPECT_EQ(saveThatStopsEarly(stop), !stop);
        EXPECT_EQ(core::store::TryLock(*otherWorkstation, "iv"), 0);
        EXPECT_EQ(core::store::TryLock(*otherWorkstation, "dati"), 0);
        core::store::Unlock(*otherWorkstation, "iv");
        core::store::Unlock(*otherWorkstation, "dati");
    }
    core::CounterLock early({"iv"});
    ASSERT_TRUE(early.granted());
    early.Release();
    EXPECT_EQ(core::store::TryLock(*otherWorkstation, "iv"), 0);
}

TEST_F(CounterLocks, ALockHeldByAProcessThatDiesIsFreeAtOnce) {
    const QString name = core::YearArchiveName("pr");
    ChildProcess child([&](ChildProcess& self) {
        const OwnHandle h(name);
        if (!h.opened()) return;
        self.Send(core::store::TryLock(h, "iv"));
        self.Receive();
    });
    ASSERT_EQ(child.Receive(), 0);
    EXPECT_EQ(core::LockCounter("iv"), isam::kBusy);
    child.Kill();
    core::SetLockWaitLimit(0ms);  // one attempt: granted at once
    EXPECT_EQ(core::LockCounter("iv"), 0);
    core::UnlockCounter("iv");
}

TEST_F(CounterLocks, ADrawRolledBackWithItsBatchLeavesTheCounterAsItWas) {
    SetCounter("dati", 40);
    {
        isam::Batch save(core::store::Handle(core::store::Archive::Counters));
        EXPECT_EQ(core::DrawCounter("dati", 1, 2), 41);
        EXPECT_EQ(core::DrawCounter("dati", 1, 2), 42);
    }
    EXPECT_EQ(CounterValue("dati"), 40);
    EXPECT_EQ(core::DrawCounter("dati", 1, 2), 41);
    EXPECT_EQ(CounterValue("dati"), 41);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CounterLocks, TwoProcessesDrawingAtOnceNeverGetTheSameValue) {
    // One process draws plainly; the other draws inside batches that it rolls back at
    // random. Every committed value is unique, and the counter ends at their number. Each
    // waits for the other's write as a workstation does (the wait is the lock wait's limit).
    core::SetLockWaitLimit(10000ms);
    SetCounter("dati", 0);
    constexpr int kDraws = 150;
    const auto drawer = [&](bool batches) {
        return [&, batches](ChildProcess& self) {
            // The counters opened again on the session's handle, as this process's own.
            if (core::store::OpenForSession(core::store::Archive::Counters, 1) != 0) return;
            std::mt19937 random(batches ? 3 : 5);
            for (int i = 0; i < kDraws; ++i) {
                if (!batches) {
                    const std::int32_t value = core::DrawCounter("dati", 1, 2).value();
                    self.Send(core::LastArchiveStatus() == 0 ? value : -1);
                    continue;
                }
                isam::Batch batch(core::store::Handle(core::store::Archive::Counters));
                const std::int32_t value = core::DrawCounter("dati", 1, 2).value();
                if (random() % 3 == 0) continue;  // rolled back: the value was never spent
                self.Send(core::LastArchiveStatus() == 0 && batch.Commit() == 0 ? value : -1);
            }
            self.Send(0);
        };
    };
    ChildProcess plain(drawer(false));
    ChildProcess batched(drawer(true));
    std::multiset<std::int32_t> committed;
    for (ChildProcess* child : {&plain, &batched}) {
        for (std::int32_t value = child->Receive(); value != 0; value = child->Receive()) {
            ASSERT_GT(value, 0);
            committed.insert(value);
        }
    }
    plain.Wait();
    batched.Wait();
    EXPECT_EQ(std::set<std::int32_t>(committed.begin(), committed.end()).size(),
              committed.size());
    EXPECT_EQ(CounterValue("dati"), static_cast<std::int32_t>(committed.size()));
    EXPECT_GT(committed.size(), static_cast<std::size_t>(kDraws));
}

}  // namespace
