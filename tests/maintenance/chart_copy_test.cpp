// The chart of accounts rebuilt by copy through "temppc".
#include <sys/stat.h>

#include "core/records/codec.h"
#include "core/records/company_year_records.h"
#include "core/store/archive_list.h"
#include "isam/fault_hook.h"
#include "isam/isam.h"
#include "maintenance/chart_rebuild.h"
#include "maintenance/session_archives.h"
#include "maintenance_fixture.h"
#include "support/child_process.h"

namespace maintenance::test {
namespace {

class ChartCopyTest : public MaintenanceTest {
protected:
    ChartCopyTest() {
        // The installed chart emptied, so that each test says what it holds.
        QStringList ids;
        core::store::ForEachInOrder<core::ChartEntryRecord>(
            core::kIdIndex, [&](const core::ChartEntryRecord&, const QString& id) { ids << id; });
        for (const QString& each : ids) core::store::Remove<core::ChartEntryRecord>(each);
    }
    // Runs the copy with the session's archives closed, as the index rebuild does.
    bool Copy(QString* failure) {
        const auto closed = SessionClosed(kRebuildPositions);
        return RebuildChartByCopy(failure);
    }
    QString Chart() const { return core::YearArchiveName("pc"); }
    QString Temp() const { return core::CommonArchiveName("temppc"); }
};

TEST_F(ChartCopyTest, TheChartAndTemppcHoldExactlyTheEntriesWithTheirFields) {
    for (const char* id : {"00007", "00001", "00002"}) AddChartEntry(id, QString("Conto ") + id);
    // A copy left by a run for another company.
    ASSERT_EQ(core::store::CreateByName<core::ChartEntryRecord>(Temp()), 0);
    OwnHandle handle(Temp());
    ASSERT_EQ(handle.status(), 0);
    core::ChartEntryRecord other;
    other.description = "Altra azienda";
    ASSERT_EQ(core::store::Add("00009", other, handle), 0);
    handle.Close(0);
    const auto before = ArchiveSnapshot(Chart());

    QString failure;
    EXPECT_TRUE(Copy(&failure));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(messages.shown.empty());
    const auto chart = ArchiveSnapshot(Chart());
    EXPECT_EQ(chart, before);
    ASSERT_EQ(chart.size(), 3u);
    EXPECT_EQ(chart.begin()->first, "00001");
    EXPECT_TRUE(chart.at("00007").startsWith("Conto 00007|"));
    EXPECT_EQ(ArchiveSnapshot(Temp()), before);
    EXPECT_EQ(isam::CheckArchive(Chart().toStdString()), isam::kOk);
    EXPECT_TRUE(SessionOpen());
    // The chart's name order works on the copy.
    const auto found = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, "conto 00002");
    EXPECT_EQ(found.status, 0);
}

TEST_F(ChartCopyTest, AnEmptyChartIsCopiedToo) {
    QString failure;
    EXPECT_TRUE(Copy(&failure));
    EXPECT_TRUE(ArchiveSnapshot(Chart()).empty());
    EXPECT_TRUE(ArchiveSnapshot(Temp()).empty());
}

TEST_F(ChartCopyTest, AWriteThatFailsLeavesTheChartAsItWas) {
    for (const char* id : {"00001", "00002", "00007"}) AddChartEntry(id, QString("Conto ") + id);
    const QString chart = Chart();
    auto bytes = [&chart] {
        QFile file(chart + ".ISD");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    const QByteArray before = bytes();
    core::store::OpenForSession(core::store::Archive::Chart, 0);
    QString failure;
    {
        isam::testing::WriteFault fault(2, isam::kFailed);
        EXPECT_FALSE(Copy(&failure));
        EXPECT_TRUE(fault.hit());
    }
    EXPECT_FALSE(failure.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u) << "the failed write, reported once the batch ended";
    EXPECT_EQ(messages.shown[0].title, "Errore durante operazione sugli archivi");
    EXPECT_TRUE(messages.shown[0].text.endsWith("Posizione:  952")) << messages.shown[0].text.toStdString();
    core::store::CloseForSession(core::store::Archive::Chart, 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(ArchiveSnapshot(Temp()).empty()) << "the copy's batch was rolled back";
    core::store::OpenForSession(core::store::Archive::Chart, 0);
}

// The copy's layout file swapped for a pipe by another user of the folder while the copy takes
// the chart's place: the run says which file stands in the way, and the chart stays as it was.
TEST_F(ChartCopyTest, ACopysFileSwappedForAPipeIsNamedAndTheChartStaysAsItWas) {
    AddChartEntry("00001", "Cassa");
    // The copy holds the chart's entries: the chart's own database file tells whether it went.
    const auto chartFile = [this] {
        struct stat info {};
        EXPECT_EQ(stat(QFile::encodeName(Chart() + ".ISD").constData(), &info), 0);
        return info.st_ino;
    };
    const ino_t before = chartFile();
    const QString layout = Temp() + ".ISM";
    const std::string pipe = QFile::encodeName(layout).toStdString();
    isam::testing::AtCreateAnew([&](const std::string& path) {
        if (!path.ends_with("pc.ISD.replace~")) return;
        ASSERT_TRUE(QFile::rename(layout, layout + ".aside"));
        ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    });
    QString failure;
    EXPECT_FALSE(Copy(&failure));
    isam::testing::AtCreateAnew({});
    EXPECT_EQ(failure,
              "L'archivio del piano dei conti non è stato ricostruito.\r\rAl posto del file \"" +
                  layout +
                  "\" c'è una pipe: il programma non lo apre e non ha scritto "
                  "nulla.\r\rEliminare \"" +
                  layout + "\" dalla cartella dei dati e riprovare.");
    EXPECT_EQ(chartFile(), before);
    EXPECT_EQ(ArchiveSnapshot(Chart()).size(), 1u);
    // The pipe gone and the layout file back, the next run goes through.
    ASSERT_TRUE(QFile::remove(layout));
    ASSERT_TRUE(QFile::rename(layout + ".aside", layout));
    EXPECT_TRUE(Copy(&failure)) << failure.toStdString();
    EXPECT_NE(chartFile(), before);
    EXPECT_EQ(ArchiveSnapshot(Chart()).size(), 1u);
}

TEST_F(ChartCopyTest, AChartOpenOnAnotherWorkstationStaysAsItWas) {
    AddChartEntry("00001", "Cassa");
    const QString chart = Chart();
    core::store::CloseForSession(core::store::Archive::Chart,
                                 0);  // the child's open must be the only one
    QFile file(chart + ".ISD");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_EQ(core::store::OpenForSession(core::store::Archive::Chart, 0), 0);
    auto child = OpenElsewhere(chart);
    QString failure;
    EXPECT_FALSE(Copy(&failure));
    EXPECT_TRUE(failure.contains("in uso su un'altra postazione")) << failure.toStdString();
    child->Kill();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

}  // namespace
}  // namespace maintenance::test
