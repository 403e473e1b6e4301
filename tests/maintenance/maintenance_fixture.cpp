#include "maintenance_fixture.h"

#include <QDirIterator>

#include "core/dates.h"
#include "core/store/archive_list.h"
#include "core/store/session_records.h"
#include "isam/isam.h"
#include "support/fixtures/session_records.h"

namespace maintenance::test {

MaintenanceTest::MaintenanceTest() : data_(std::make_unique<DataDirFixture>()) {
    data_->OpenSession(QStringLiteral("AB"));
    core::CompanyRecord company = core::store::CompanyInUse();
    company.companyName = QStringLiteral("ROSSI SRL");
    EXPECT_EQ(core::WriteRecord(core::store::Handle(core::store::Archive::Companies),
                                QStringLiteral("AB"), company, core::kWriteStore),
              0);
    core::store::KeepCompanyInUse(company);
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

bool MaintenanceTest::SessionOpen() const {
    core::CompanyRecord company;
    core::CompanyYearRecord year;
    core::VatCodeRecord vat;
    core::ChartEntryRecord entry;
    core::CounterRecord counter;
    return core::ReadRecord(core::store::Handle(core::store::Archive::Companies), 0,
                            core::kReadFind, QStringLiteral("AB"), company) == 0 &&
           core::PositionBeforeFirst(core::store::Handle(core::store::Archive::VatCodes), 0) == 0 &&
           core::ReadRecord(core::store::Handle(core::store::Archive::VatCodes), 0, core::kReadNext,
                            QString(), vat) == 0 &&
           core::ReadRecord(core::store::Handle(core::store::Archive::CompanyYear), 0,
                            core::kReadFind, QStringLiteral("1"), year) == 0 &&
           core::PositionBeforeFirst(core::store::Handle(core::store::Archive::Chart), 0) == 0 &&
           core::ReadRecord(core::store::Handle(core::store::Archive::Chart), 0, core::kReadNext,
                            QString(), entry) != isam::kBadHandle &&
           core::PositionBeforeFirst(core::store::Handle(core::store::Archive::Counters), 0) == 0 &&
           core::ReadRecord(core::store::Handle(core::store::Archive::Counters), 0, core::kReadNext,
                            QString(), counter) == 0;
}

QString MaintenanceTest::Log() const {
    return FileText(core::gDataDir + core::gYear + core::gCompanyCode + QStringLiteral("--.isx"));
}

QString MaintenanceTest::FileText(const QString& path) {
    QFile file(path);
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
    data_->CloseSession();
    auto child = std::make_unique<ChildProcess>(body);
    data_->OpenSession(QStringLiteral("AB"));
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
    return child;
}

void MaintenanceTest::AddChartEntry(const QString& id, const QString& description) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = QStringLiteral("cc");
    entry.town = QStringLiteral("Milano");
    EXPECT_EQ(core::WriteRecord(core::store::Handle(core::store::Archive::Chart), id, entry,
                                core::kWriteAdd),
              0)
        << id.toStdString();
}

}  // namespace maintenance::test
