// The fixture of the archive maintenance tests: a data directory made by the installer on
// 5 March 2024, with the session of "AB" open and that company named "ROSSI SRL"; messages
// recorded, beeps counted; helpers to read archives and folders.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <map>
#include <memory>
#include <ostream>

#include "core/runtime.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/range_scan.h"
#include "core/store/session_archives.h"
#include "core/store/whole_archives.h"
#include "core/windows/message_window.h"
#include "support/child_process.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

// Texts in the failure messages of the tests.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace maintenance::test {

class FixedDay {
public:
    FixedDay() { core::runtime::SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); }); }
    ~FixedDay() { core::runtime::SetClock({}); }
};

class MaintenanceTest : public ::testing::Test {
protected:
    MaintenanceTest();
    ~MaintenanceTest() override;

    QString dir() const { return data_->path(); }

    // The handles of the five session archives: new numbers after a close and reopen.
    std::vector<std::int32_t> SessionHandles() const;
    // True when the five session archives are open and read.
    bool SessionOpen() const;

    // The activity log of the company and year in use.
    QString Log() const;
    static QString FileText(const QString& path);
    // Every file directly in the folder with its bytes (folders left out).
    static std::map<QString, QByteArray> Folder(const QString& path);

    // Another workstation: a child process running `body`. The session's archives are closed
    // while it is made, so that it holds none of their files open (a forked process keeps
    // the open files, and with them the marks that an archive is in use), and `body` begins
    // once they are open again, so that neither this session's open nor the body's first
    // writes meet the other's, however the machine is loaded.
    std::unique_ptr<ChildProcess> Workstation(const ChildProcess::Body& body);
    // Another workstation (Workstation) that has the archive `name` open until it is killed.
    std::unique_ptr<ChildProcess> OpenElsewhere(const QString& name);

    // Adds a chart entry to the session's chart.
    static void AddChartEntry(const QString& id, const QString& description);

    FixedDay day_;
    std::unique_ptr<DataDirFixture> data_;
    MessageRecorder messages;
    int beeps = 0;
};

}  // namespace maintenance::test
