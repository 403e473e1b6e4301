// A save over several archives under its counter locks: whole or absent after a failure at
// any of its writes, and no message while the locks or the batch are held.
#include "core/save_scope.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <memory>
#include <functional>
#include <optional>

#include "core/archive_status.h"
#include "core/counters.h"
#include "core/record_lock_wait.h"
#include "core/records/deadline_records.h"
#include "core/session.h"
#include "core/store/document_lines.h"
#include "core/store/drawn_keys.h"
#include "core/store/open_archives.h"
#include "core/store/raw_records.h"
#include "core/store/record_locks.h"
#include "core/store/vat_registers.h"
#include "core/windows/window_runtime.h"
#include "platform/currency.h"
#include "support/child_process.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/write_faults.h"
#include "support/pause_watch.h"

namespace core {
namespace {

using namespace std::chrono_literals;

constexpr int kCommitPosition = 9999;

using store::Archive;
// The archives of the save, "pr" first.
const std::vector<store::ArchiveUse> kSaved{Archive::Counters, Archive::PurchaseVat,
                                            Archive::DocumentLines, Archive::SupplierDeadlines};

// A purchase document as the registration writes it: a registration number from "iv", a VAT
// line and a document line for each row, and one supplier deadline of the rows' total. Each
// row also adds `computedPerRow` to a figure the save computes in the money type and does not
// store (what the scope's watch of amounts sees).
bool SaveDocument(int rows, double computedPerRow = 0) {
    const store::OpenArchives open(kSaved);
    SaveScope save({"iv", "scafornrd"}, open.Archives());
    if (!save.started()) return false;
    const std::int32_t registration = DrawCounter("iv", 1, 2).value();
    if (save.failed()) return false;
    platform::Currency total, computed;
    for (int row = 0; row < rows; ++row) {
        PurchaseVatRowRecord line;
        line.registrationNumber = ZeroPaddedKey(registration, 8);
        line.taxableAmount = 100.0 + row;
        total += platform::Currency::FromDouble(line.taxableAmount);
        computed += platform::Currency::FromDouble(computedPerRow);
        store::AddUnderDrawnKey(store::LineKeys(store::VatRegister::Purchases), line);
        if (save.failed()) return false;
        DocumentLineRecord documentLine;
        documentLine.registrationNumber = ZeroPaddedKey(registration, 8);
        store::AddDocumentLine(documentLine);
        if (save.failed()) return false;
    }
    SupplierDeadlineRecord deadline;
    deadline.amount = total.ToDouble();
    store::AddUnderDrawnKey({"scafornrd", store::KeyForm::EightDigits, {78, 79, 79}, true},
                            deadline);
    if (save.failed()) return false;
    return save.Commit(kArchivePurchaseVat, kCommitPosition) == isam::kOk;
}

class SaveScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        SetLockWaitLimit(60ms);
        open = std::make_unique<store::OpenArchives>(kSaved);
        ASSERT_EQ(otherWorkstation.emplace(YearArchiveName("pr")).status(), 0);
        ASSERT_EQ(scratch.emplace(YearArchiveName("ic")).status(), 0);
        for (const char* key : {"iv", "dati", "scafornrd"}) SetCounter(key, 10);
        // Whenever the program beeps for a report, the locks and the batch must be gone.
        runtime::SetBeepHandler([this] {
            ++beeps;
            if (store::TryLock(*otherWorkstation, "iv") == 0)
                store::Unlock(*otherWorkstation, "iv");
            else ++reportsWhileHeld;
            if (store::Store(" 1", ReceiptsVatRowRecord{}, *scratch) != 0)
                ++reportsWhileHeld;  // refused beside an open batch
            store::Remove<ReceiptsVatRowRecord>(" 1", *scratch);
        });
    }
    void TearDown() override {
        runtime::SetBeepHandler({});
        scratch.reset();
        otherWorkstation.reset();
        open.reset();
        SetLockWaitLimit(10000ms);
    }

    int Count(std::int32_t handle) {
        std::map<QString, isam::Record> records;
        store::ReadRawRecords(handle, records);
        return static_cast<int>(records.size());
    }

    static std::int32_t Handle(Archive archive) { return store::Handle(archive); }

    DataDirFixture data;
    MessageRecorder messages;
    std::unique_ptr<store::OpenArchives> open;
    std::optional<OwnHandle> otherWorkstation;
    std::optional<OwnHandle> scratch;
    int beeps = 0;
    int reportsWhileHeld = 0;
};

TEST_F(SaveScopeTest, AFailureAtAnyWriteLeavesNothingAndSpendsNoNumber) {
    constexpr int kRows = 3;
    messages.shown.clear();
    FailEachWrite(
        28,  // the writes of a save of three rows: counters, lines, the deadline, the commit
        [&] { return SaveDocument(kRows); },
        [&] {
            EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
            EXPECT_EQ(Count(Handle(Archive::DocumentLines)), 0);
            EXPECT_EQ(Count(Handle(Archive::SupplierDeadlines)), 0);
            for (const char* key : {"iv", "dati", "scafornrd"})
                EXPECT_EQ(CounterValue(key), 10) << key;
            // One report, made after the rollback and the unlock.
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().title, "Errore durante operazione sugli archivi");
            messages.shown.clear();
        },
        isam::kDiskError);
    EXPECT_EQ(reportsWhileHeld, 0);
    // The save that met no fault is whole.
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), kRows);
    EXPECT_EQ(Count(Handle(Archive::DocumentLines)), kRows);
    EXPECT_EQ(Count(Handle(Archive::SupplierDeadlines)), 1);
    EXPECT_EQ(CounterValue("iv"), 11 + kRows);
    EXPECT_EQ(CounterValue("dati"), 10 + kRows);
    EXPECT_EQ(CounterValue("scafornrd"), 11);
}

TEST_F(SaveScopeTest, ASaveWhoseTotalLeavesTheMoneyTypeIsToldAndLeavesNothing) {
    messages.shown.clear();
    EXPECT_FALSE(SaveDocument(3, 4e14));
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
    EXPECT_EQ(Count(Handle(Archive::DocumentLines)), 0);
    EXPECT_EQ(Count(Handle(Archive::SupplierDeadlines)), 0);
    for (const char* key : {"iv", "dati", "scafornrd"}) EXPECT_EQ(CounterValue(key), 10) << key;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Importo fuori limite"));
    EXPECT_EQ(reportsWhileHeld, 0);
    // Rows of the same size in fewer number are saved.
    messages.shown.clear();
    EXPECT_TRUE(SaveDocument(2, 4e14));
    EXPECT_EQ(Count(Handle(Archive::SupplierDeadlines)), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveScopeTest, ALockKeptByAnotherWorkstationStopsTheSaveBeforeAnyWrite) {
    ASSERT_EQ(store::TryLock(*otherWorkstation, "scafornrd"), 0);
    EXPECT_FALSE(SaveDocument(1));
    store::Unlock(*otherWorkstation, "scafornrd");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ArchiveInUseText(gYear + gCompanyCode + "pr"));
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
    EXPECT_EQ(CounterValue("iv"), 10);
    // "iv", taken first, was released with the refusal.
    EXPECT_EQ(store::TryLock(*otherWorkstation, "iv"), 0);
    store::Unlock(*otherWorkstation, "iv");
    EXPECT_TRUE(SaveDocument(1));
    EXPECT_EQ(reportsWhileHeld, 0);
}

// Another workstation holds a write on "pr" (a save of its own under way) for longer than the
// one bounded wait, then until the save is seen waiting for it: the save stops with the
// archive in use and nothing written, or waits and saves.
TEST_F(SaveScopeTest, AWriteHeldOnTheCountersElsewhereIsWaitedForWithinTheOneLimit) {
    const std::string counters = YearArchiveName("pr").toStdString();
    auto otherSave = [&] {
        return std::make_unique<ChildProcess>([&](ChildProcess& self) {
            std::int32_t h = 0;
            if (VmxOpen(counters, 0, 3, h, "") != isam::kOk) return;
            std::optional<isam::Batch> batch(std::in_place, h);
            HoldUntilLetGo(self, VmxPut(h, "conto", isam::Record{std::int32_t{99}, std::string()}, 0),
                           [&] { batch.reset(); });
        });
    };
    {
        auto longer = otherSave();
        ASSERT_EQ(longer->Receive(), 0);
        EXPECT_FALSE(SaveDocument(1));
        EXPECT_TRUE(LetGo(*longer));
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ArchiveInUseText(gYear + gCompanyCode + "pr"));
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
    EXPECT_EQ(CounterValue("iv"), 10);

    messages.shown.clear();
    SetLockWaitLimit(20000ms);
    auto shorter = otherSave();
    ASSERT_EQ(shorter->Receive(), 0);
    {
        const PauseWatch watch([&](const PauseWatch& w) {
            if (w.pauses() == 0) {
                EXPECT_TRUE(LetGo(*shorter));
            }
        });
        EXPECT_TRUE(SaveDocument(1));
        EXPECT_GT(watch.pauses(), 0) << "the save did not wait";
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 1);
    EXPECT_EQ(reportsWhileHeld, 0);
}

// Two other workstations at once: one holds the counter lock "iv", the other a write on "ia"
// (a save of its own). The lock is let go once the save has waited half its bound for it,
// the write only after the save: the save stops with the archive in use and nothing written,
// having paused no longer than its one bound in all - a second bound of its own for the write,
// counted from the lock, would have paused half as long again. When each lets go as soon as
// the save is seen waiting for it, the save waits for the one and then the other, and saves.
TEST_F(SaveScopeTest, LocksAndWritesHeldElsewhereAtOnceAreWaitedForWithinOneBound) {
    const std::string counters = YearArchiveName("pr").toStdString();
    const QString purchases = YearArchiveName("ia");
    const struct {
        std::chrono::milliseconds bound;
        std::chrono::milliseconds lockHeld;  // from the save's first pause for it
        bool writeLetGo;                     // once the save waits for it, or after the save
    } cases[] = {{2000ms, 1000ms, false}, {20000ms, 0ms, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound.count());
        messages.shown.clear();
        SetLockWaitLimit(c.bound);
        ChildProcess lockHolder([&](ChildProcess& self) {
            std::int32_t h = 0;
            if (VmxOpen(counters, 0, 3, h, "") != isam::kOk) return;
            HoldUntilLetGo(self, VmxLock(h, "iv"), [&] { VmxUnlock(h, "iv"); });
        });
        ChildProcess writer([&](ChildProcess& self) {
            const OwnHandle h(purchases);
            if (!h.opened()) return;
            std::optional<isam::Batch> write(std::in_place, h);
            HoldUntilLetGo(self, store::Store(" 900", PurchaseVatRowRecord{}, h),
                           [&] { write.reset(); });
        });
        ASSERT_EQ(lockHolder.Receive(), 0);
        ASSERT_EQ(writer.Receive(), 0);
        bool lockLetGo = false, writeLetGo = false;
        std::optional<PauseWatch> watch;
        watch.emplace([&](const PauseWatch& w) {
            if (!lockLetGo) {
                if (w.sinceFirst() < c.lockHeld) return;
                lockLetGo = LetGo(lockHolder);
            } else if (c.writeLetGo && !writeLetGo) {
                writeLetGo = LetGo(writer);
            }
        });
        const bool saved = SaveDocument(1);
        const PauseWatch::Duration paused = watch->paused();
        watch.reset();
        if (!writeLetGo) {
            EXPECT_TRUE(LetGo(writer));
        }
        EXPECT_EQ(saved, c.writeLetGo);
        EXPECT_TRUE(lockLetGo) << "the save gave up the lock before it was let go";
        EXPECT_LE(paused, c.bound);
        if (saved) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 1);
            EXPECT_EQ(CounterValue("iv"), 12);  // the registration and the row's key
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, ArchiveInUseText(gYear + gCompanyCode + "ia"));
            EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
            EXPECT_EQ(CounterValue("iv"), 10);
        }
    }
    EXPECT_EQ(reportsWhileHeld, 0);
}

// A damaged archive of the save (its database overwritten since it was opened) stops it
// before any write, and the report names that archive.
TEST_F(SaveScopeTest, ASaveThatCannotStartNamesTheArchiveThatFailed) {
    const struct {
        const char* suffix;
        const char* archive;
    } cases[] = {
        {"pr", "progressivi"}, {"ia", "iva acquisti"}, {"tt", "tt"}, {"sf", "scad. fornitori"}};
    for (const auto& c : cases) {
        messages.shown.clear();
        QFile file(YearArchiveName(c.suffix) + ".ISD");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(100);
        file.seek(0);
        file.write(QByteArray(100, 'z'));
        file.flush();
        EXPECT_FALSE(SaveDocument(1)) << c.suffix;
        file.seek(0);
        file.write(header);
        file.close();
        ASSERT_FALSE(messages.shown.empty()) << c.suffix;
        EXPECT_EQ(
            messages.shown.back().text,
            QString("Errore:  27\rOperazione: registrazione dati\rArchivio: %1\rPosizione:  %2")
                .arg(c.archive)
                .arg(SaveScope::kBatchOpenPosition))
            << c.suffix;
    }
    EXPECT_EQ(Count(Handle(Archive::PurchaseVat)), 0);
    EXPECT_TRUE(SaveDocument(1));
}

}  // namespace
}  // namespace core
