// Another workstation stopped at each sync of a purchase's save - its journals and super-journal
// standing, its locks held - while this one backs up the whole folder: the backup answers within
// the one bound of its waits, its status line naming the archive held, the window repainting
// meanwhile and its "Annulla" (or Esc) stopping the wait; the message that follows names the
// archive; once the other workstation goes on, its purchase is whole.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <chrono>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "documents/document_save.h"
#include "isam/power_cut.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance/windows/restore_window.h"
#include "maintenance_fixture.h"
#include "purchase_fixture.h"
#include "support/child_process.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/window_wait_watch.h"

namespace maintenance::test {
namespace {

// The bound of the waits, which the tests check them against.
constexpr std::chrono::milliseconds kBound{200};
// What the other workstation says when it stopped at its sync.
constexpr std::int32_t kStopped = 1000;
// The archives a purchase's save writes, as a message names them.
const QStringList kSaved = {"2024ABpr", "2024ABia", "2024ABtt", "2024ABsf", "2024ABpc"};

class BackupStoppedWriterTest : public MaintenanceTest {
protected:
    BackupStoppedWriterTest() {
        AddPurchaseParties();
        core::SetLockWaitLimit(kBound);
    }
    ~BackupStoppedWriterTest() override {
        core::SetLockWaitLimit(std::chrono::milliseconds(10000));
    }

    // Another workstation registering purchase n, stopped at the n-th sync of its save until
    // told to go on: it says kStopped there, then 0 once the purchase is saved (that alone when
    // the save made fewer syncs).
    std::unique_ptr<ChildProcess> StoppedPurchase(int n, int sync) {
        return Workstation([this, n, sync](ChildProcess& self) {
            data_->OpenSession("AB");
            isam::test::PlanStopAtSync(sync, [&] {
                self.Send(kStopped);
                self.Receive();
            });
            const bool saved =
                documents::RegisterDocument(Purchase(n)).outcome == documents::SaveOutcome::Saved;
            isam::test::PlanStopAtSync(0, {});
            self.Send(saved ? 0 : 1);
        });
    }

    // The purchases saved whole: n lines in the register, the protocol counter at n.
    void ExpectPurchases(int n) {
        EXPECT_EQ(int(ArchiveRecords<core::PurchaseVatRowRecord>(dir() + "2024ABia").size()), n);
        const auto counters = ArchiveRecords<core::CounterRecord>(dir() + "2024ABpr");
        const auto protocol = counters.find("prot1");
        ASSERT_NE(protocol, counters.end());
        EXPECT_EQ(protocol->second.counterValue, n);
    }

    // Whether `text` is `before` and `after` around one of the archives the save writes.
    static bool NamesASavedArchive(const QString& text, const QString& before,
                                   const QString& after) {
        for (const QString& archive : kSaved)
            if (text == before + archive + after) return true;
        return false;
    }
    // Whether `text` says that an archive the save writes is in use.
    static bool ToldInUse(const QString& text) {
        for (const QString& archive : kSaved)
            if (text == core::ArchiveInUseText(archive)) return true;
        return false;
    }

    QTemporaryDir target;
};

// The whole-folder backup from its window, the other workstation stopped at each sync of its
// save in turn: the backup is made when nothing of the save holds it up; else its status line
// names the archive held once the bound has passed, the stop (Esc at the first pause of a wait
// at odd syncs, "Annulla" once the archive is named at even ones) ends every wait there, and the
// message names the archive - after the one of the session's archive that the writer holds,
// which is then not opened again.
TEST_F(BackupStoppedWriterTest, TheWholeFolderBackupIsToldStoppedAndAlive) {
    const QString told = "Il backup non è stato effettuato: l'archivio ";
    const QString rest = " è in uso su un'altra postazione. Riprovare tra qualche istante";
    int stops = 0, stopped = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("stopped at sync " + std::to_string(n));
        const auto writer = StoppedPurchase(n, n);
        const std::int32_t said = writer->Receive();
        if (said != kStopped) {
            EXPECT_EQ(said, 0);
            ExpectPurchases(n);
            break;
        }
        ++stops;
        messages.shown.clear();
        const bool byEscape = n % 2 == 1;
        {
            BACK1 window;
            window.Check3->click();
            ASSERT_TRUE(window.openFolder(target.path()));
            window.show();
            QString named;  // the status line once it named the archive held
            PauseWatch::Duration pausedWhenNamed{};
            WindowWaitWatch user(
                window,
                [&](const PauseWatch& watch) {
                    if (named.isEmpty() && window.Label50->text().startsWith("L'archivio")) {
                        named = window.Label50->text();
                        pausedWhenNamed = watch.paused();
                    }
                    return byEscape || !named.isEmpty();
                },
                byEscape ? nullptr : window.Command2);
            window.command1->click();
            if (user.watch().pauses() > 0) {
                ++stopped;
                EXPECT_GT(user.paintsWhileWaiting(), 0) << "the window did not repaint";
                EXPECT_TRUE(user.stopPosted());
                EXPECT_EQ(user.pausesAfterStop(), 0) << "the stop did not end the waiting";
                if (!byEscape) {
                    EXPECT_LE(pausedWhenNamed, kBound) << "told past the bound";
                    EXPECT_TRUE(NamesASavedArchive(
                        named, "L'archivio ",
                        " è in uso su un'altra postazione. Attendere che l'altra postazione "
                        "termini l'operazione in corso, oppure premere Annulla per "
                        "interrompere il backup."))
                        << named.toStdString();
                }
                ASSERT_FALSE(messages.shown.empty());
                EXPECT_TRUE(NamesASavedArchive(messages.shown.back().text, told, rest))
                    << messages.shown.back().text.toStdString();
                for (std::size_t i = 0; i + 1 < messages.shown.size(); ++i)
                    EXPECT_TRUE(ToldInUse(messages.shown[i].text))
                        << messages.shown[i].text.toStdString();
            } else {
                ASSERT_FALSE(messages.shown.empty());
                EXPECT_EQ(messages.shown.back().text, "Operazione effettuata");
            }
            EXPECT_FALSE(window.busy());
        }
        // The other workstation goes on: its purchase is saved whole.
        writer->Send(1);
        EXPECT_EQ(writer->Receive(), 0);
        writer->Wait();
        ExpectPurchases(n);
        for (const QString& file : QDir(target.path()).entryList(QDir::Files))
            QFile::remove(target.filePath(file));
    }
    EXPECT_GT(stops, 5);
    EXPECT_GT(stopped, 0) << "no sync of the save held the backup up";
}

}  // namespace
}  // namespace maintenance::test
