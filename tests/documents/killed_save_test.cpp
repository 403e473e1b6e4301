// A purchase invoice's save killed before or after any of its disk calls on one workstation,
// then the year read by another workstation that reaches the data folder under another path
// and has a folder of its own where the first one had it: every archive opens, and the year is
// as before the save or as after it whole - registers, document lines, deadlines and counters
// alike.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "core/session.h"
#include "documents/document_save.h"
#include "documents_fixture.h"
#include "isam/disk_calls.h"
#include "support/another_path.h"
#include "support/child_process.h"
#include "support/fixtures/archive_snapshot.h"

namespace documents {
namespace {

using isam::test::AtCall;

class KilledSaveTest : public DocumentsTest {
protected:
    // Runs the purchase invoice's save in a child working in `folder`, killed at its disk call
    // `n` as `at` says: true when the save met fewer calls and finished.
    bool SaveKilledAt(const QString& folder, int n, AtCall at) const {
        ChildProcess first([&](ChildProcess& self) {
            const isam::test::DiskCallShim shim;
            DataDirFixture::OpenOwnSessionAt(folder);
            isam::test::PlanDiskCall(n, at);
            RegisterDocument(PurchaseInvoice());
            isam::test::StopDiskCalls();
            self.Send(1);
        });
        const bool finished = first.Receive() == 1;
        first.Wait();
        return finished;
    }

    // The year as a child sees it that reaches `folder` at `other`, with `decoy` where `folder`
    // was (support/another_path.h): its registers, document lines, deadlines and counters,
    // one "archive:id" or "pr:counter" a line. Also how the child got there.
    QString YearSeenUnderAnotherPath(const QString& folder, const QString& other,
                                     const QString& decoy, AnotherPath* how) {
        const QString seen = scratch.filePath(QStringLiteral("seen"));
        ChildProcess second([&](ChildProcess& self) {
            const AnotherPath reached = ReachUnderAnotherPath(
                QFile::encodeName(folder).toStdString(), QFile::encodeName(other).toStdString(),
                QFile::encodeName(decoy).toStdString());
            self.Send(static_cast<std::int32_t>(reached));
            if (reached == AnotherPath::Failed) return;
            DataDirFixture::OpenOwnSessionAt(other + QLatin1Char('/'));
            QString text;
            for (const auto& [key, value] :
                 YearSnapshot({"ia", "iv", "tt", "sf", "sd"},
                              {"iv", "dati", "prot1", "scafornrd", "scaclird"}))
                text += key + QLatin1Char('\t') + value + QLatin1Char('\n');
            QFile file(seen);
            self.Send(file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 ? 1 : 0);
        });
        *how = static_cast<AnotherPath>(second.Receive());
        const bool written = second.Receive() == 1;
        second.Wait();
        QFile file(seen);
        if (!written || !file.open(QIODevice::ReadOnly)) return QStringLiteral("<not read>");
        return QString::fromUtf8(file.readAll());
    }

    // A copy of the fixture's data folder, as it is now, at `to`.
    void CopyDataFolder(const QString& to) const {
        std::filesystem::copy(QFile::encodeName(data->path()).toStdString(),
                              QFile::encodeName(to).toStdString(),
                              std::filesystem::copy_options::recursive);
    }

    QTemporaryDir scratch;
};

TEST_F(KilledSaveTest, ASaveCutOnOneWorkstationIsWholeOrAbsentForAnotherUnderAnotherPath) {
    ASSERT_TRUE(scratch.isValid());
    int trial = 0;
    // One trial: a fresh copy of the folder, the save stopped at `n` (none: 0), the year seen.
    const auto run = [&](int n, AtCall at, bool* finished) {
        const QString base = scratch.filePath(QString::number(++trial));
        QDir().mkpath(base + QStringLiteral("/second"));
        QDir().mkpath(base + QStringLiteral("/decoy"));
        const QString folder = base + QStringLiteral("/first");
        CopyDataFolder(folder);
        *finished = n == 0 || SaveKilledAt(folder + QLatin1Char('/'), n, at);
        // The second workstation's own folder holds files at the names the save left.
        for (const QString& left : QDir(folder).entryList({"*-journal", "*-mj*"}, QDir::Files)) {
            QFile decoy(base + QStringLiteral("/decoy/") + left);
            EXPECT_TRUE(decoy.open(QIODevice::WriteOnly) && decoy.write("decoy") == 5);
        }
        AnotherPath how = AnotherPath::Failed;
        const QString seen = YearSeenUnderAnotherPath(folder, base + QStringLiteral("/second"),
                                                      base + QStringLiteral("/decoy"), &how);
        EXPECT_NE(how, AnotherPath::Failed);
        const QString own = base + (how == AnotherPath::Renamed ? "/first" : "/decoy");
        for (const QString& name : QDir(own).entryList(QDir::Files)) {
            QFile decoy(own + QLatin1Char('/') + name);
            EXPECT_TRUE(decoy.open(QIODevice::ReadOnly) && decoy.readAll() == "decoy")
                << "trial " << trial << ": " << name.toStdString();
        }
        return seen;
    };
    bool finished = false;
    const QString before = run(0, AtCall::KillBeforeDoing, &finished);
    ASSERT_TRUE(before.contains("pr:prot1\t11\n")) << before.toStdString();
    // The save whole: uninterrupted, with the files it writes counted.
    const QString after = run(1000000, AtCall::KillBeforeDoing, &finished);
    ASSERT_TRUE(finished);
    ASSERT_TRUE(after.contains("pr:prot1\t12\n")) << after.toStdString();
    finished = false;
    int killed = 0;
    for (int n = 1; !finished; ++n) {
        for (const AtCall at : {AtCall::KillBeforeDoing, AtCall::KillAfterDoing}) {
            bool done = false;
            const QString seen = run(n, at, &done);
            killed += done ? 0 : 1;
            finished = finished || done;
            EXPECT_TRUE(seen == before || seen == after)
                << "killed " << (at == AtCall::KillBeforeDoing ? "before" : "after")
                << " disk call " << n << ":\n"
                << seen.toStdString();
        }
    }
    EXPECT_GT(killed, 10);
}

}  // namespace
}  // namespace documents
