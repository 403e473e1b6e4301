/*
 * Gives the maintenance tests a data folder with company AB in session, and helpers to look at its
 * archives, log and files. The constructor opens the session and names the company, and the tests
 * then change archives and compare what is left. A second process can stand in for another
 * workstation; making it closes this session and opens it again, so handles taken earlier must not
 * be kept across that call.
 */
#include "maintenance_fixture.h"

#include <QDirIterator>

#include "core/dates.h"
#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/store/archive_list.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"
#include "isam/isam.h"
#include "support/fixtures/session_records.h"

namespace maintenance::test {

MaintenanceTest::MaintenanceTest() : data_(std::make_unique<DataDirFixture>()) {
    data_->OpenSession(QStringLiteral("AB"));
    core::CompanyRecord company = core::store::CompanyInUse();
    company.companyName = QStringLiteral("ROSSI SRL");
    // The name goes both to the archive and to the record kept in memory, so that the two agree.
    EXPECT_EQ(core::store::Store(QStringLiteral("AB"), company), 0);
    core::store::KeepCompanyInUse(company);
    // The handler captures this fixture, so the destructor must remove it before the counter is
    // gone.
    core::runtime::SetBeepHandler([this] { ++beeps; });
}

MaintenanceTest::~MaintenanceTest() { core::runtime::SetBeepHandler({}); }

std::vector<std::int32_t> MaintenanceTest::SessionHandles() const {
    return {core::store::Handle(core::store::Archive::Companies),
            core::store::Handle(core::store::Archive::VatCodes),
            core::store::Handle(core::store::Archive::CompanyYear),
            core::store::Handle(core::store::Archive::Chart),
            core::store::Handle(core::store::Archive::Counters)};
}

namespace {
// The status of the read of the first record of R's archive on its session handle.
template <class R>
int FirstRecordStatus() {
    // Stays at not found unless a record is visited; returning false ends the scan at the first
    // one. An error of the scan itself wins over this value, so an empty archive gives kNotFound
    // and a closed handle gives the scan's error.
    int status = isam::kNotFound;
    const int scan = core::store::ForEachInOrder<R>(core::kIdIndex, [&status](const R&) {
        status = isam::kOk;
        return false;
    });
    return scan != isam::kOk ? scan : status;
}
}  // namespace

bool MaintenanceTest::SessionOpen() const {
    core::CompanyRecord company;
    core::CompanyYearRecord year;
    // The chart may rightly be empty, so there only a bad handle counts as closed; the other
    // archives must yield a record.
    return ReadById(QStringLiteral("AB"), company) == 0 &&
           FirstRecordStatus<core::VatCodeRecord>() == 0 &&
           ReadById(QStringLiteral("1"), year) == 0 &&
           FirstRecordStatus<core::ChartEntryRecord>() != isam::kBadHandle &&
           FirstRecordStatus<core::CounterRecord>() == 0;
}

QString MaintenanceTest::Log() const {
    return FileText(core::gDataDir + core::gYear + core::gCompanyCode + QStringLiteral("--.isx"));
}

QString MaintenanceTest::FileText(const QString& path) {
    QFile file(path);
    // The marker keeps a file that can't be opened apart from an empty one, which gives an empty
    // string.
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

std::map<QString, QByteArray> MaintenanceTest::Folder(const QString& path) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(path).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(path).filePath(name));
        file.open(QIODevice::ReadOnly);
        files[name] = file.readAll();
    }
    return files;
}

std::unique_ptr<ChildProcess> MaintenanceTest::Workstation(const ChildProcess::Body& body) {
    // The session is closed before the child is made, so the child starts without its open
    // archives. The child then waits for the number sent at the end, and so runs its body only
    // after this session is open again.
    data_->CloseSession();
    auto child = std::make_unique<ChildProcess>([body](ChildProcess& self) {
        self.Receive();  // this workstation's session open again
        body(self);
    });
    data_->OpenSession(QStringLiteral("AB"));
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
    child->Send(1);
    return child;
}

std::unique_ptr<ChildProcess> MaintenanceTest::OpenElsewhere(const QString& name) {
    const std::string archive = name.toStdString();
    auto child = Workstation([&](ChildProcess& self) {
        std::int32_t handle = 0;
        // The child reports the status of its open, then waits, which keeps the archive open until
        // the test sends to it or kills it.
        self.Send(VmxOpen(archive, 0, 3, handle, ""));
        self.Receive();
    });
    EXPECT_EQ(child->Receive(), 0) << archive;
    return child;
}

void MaintenanceTest::AddChartEntry(const QString& id, const QString& description) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = QStringLiteral("cc");
    entry.town = QStringLiteral("Milano");
    EXPECT_EQ(core::store::Add(id, entry), 0) << id.toStdString();
}

}  // namespace maintenance::test
