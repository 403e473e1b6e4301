// Small helpers of the company and year tests: a data directory made by the installer with a
// session of a company, a fixed clock, and direct reads and writes of the archives.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/range_scan.h"
#include "core/store/session_records.h"
#include "core/store/whole_archives.h"
#include "core/windows/message_window.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"

namespace years_test {

// The clock fixed on a day of `year` for the life of the object.
class FixedClock {
public:
    explicit FixedClock(int year) {
        core::runtime::SetClock([year] { return QDateTime(QDate(year, 6, 15), QTime(10, 0)); });
    }
    ~FixedClock() { core::runtime::SetClock({}); }
};

// A data directory installed in 2024 with the session of "AB" open, messages recorded and
// beeps counted.
class YearsTest : public ::testing::Test {
protected:
    YearsTest() : clock_(2024), data_(std::make_unique<DataDirFixture>()) {
        data_->OpenSession(QStringLiteral("AB"));
        core::runtime::SetBeepHandler([this] { ++beeps; });
    }
    ~YearsTest() override { core::runtime::SetBeepHandler({}); }

    DataDirFixture& data() { return *data_; }
    // The beeps of the windows themselves: every message window beeps as it opens.
    int OwnBeeps() const { return beeps - static_cast<int>(messages.shown.size()); }

    FixedClock clock_;
    std::unique_ptr<DataDirFixture> data_;
    MessageRecorder messages;
    int beeps = 0;
};

inline QString Archive(const QString& year, const QString& code, const char* suffix) {
    return core::YearArchiveName(year, code, QString::fromLatin1(suffix));
}

inline bool Exists(const QString& name) {
    return QFile::exists(name + QStringLiteral(".ISD")) && QFile::exists(name + QStringLiteral(".ISM"));
}

// Reads one record of a closed archive; the status.
template <class R>
int ReadFrom(const QString& archive, const QString& id, R& record) {
    const OwnHandle handle(archive);
    if (!handle.opened()) return handle.status();
    return ReadById(id, record, handle);
}

// Writes one record into a closed archive (mode 0); the status.
template <class R>
int WriteTo(const QString& archive, const QString& id, const R& record) {
    const OwnHandle handle(archive);
    if (!handle.opened()) return handle.status();
    return core::store::Store(id, record, handle);
}

// The number of records of a closed archive.
template <class R>
int CountRecords(const QString& archive) {
    const OwnHandle handle(archive);
    if (!handle.opened()) return -1;
    int count = 0;
    core::store::ForEachInOrder<R>(
        core::kIdIndex, [&](const R&) { ++count; }, handle);
    return count;
}

inline std::int32_t Counter(const QString& year, const QString& code, const char* key) {
    core::CounterRecord counter;
    counter.counterValue = -1;
    ReadFrom(Archive(year, code, "pr"), QString::fromLatin1(key), counter);
    return counter.counterValue;
}

inline core::CompanyRecord Company(const QString& code) {
    core::CompanyRecord record;
    ReadById(code, record);
    return record;
}

inline core::ChartEntryRecord ChartEntry(const QString& description, const char* type) {
    core::ChartEntryRecord entry;
    entry.description = description;
    entry.entryType = QString::fromLatin1(type);
    return entry;
}

// What stands at each of some paths, a link not followed: its kind and its bytes, and for a
// link what stands at its target (as plain strings, so that a failure shows them).
using Standing = std::map<std::string, std::string>;
inline Standing Look(const QStringList& paths) {
    Standing found;
    for (const QString& path : paths) {
        const QByteArray name = QFile::encodeName(path);
        QByteArray seen;
        struct stat info {};
        if (lstat(name.constData(), &info) != 0) {
            seen = "<nothing>";
        } else if (S_ISLNK(info.st_mode)) {
            const QString target = QFile::symLinkTarget(path);
            QFile file(target);
            seen = "link to " + QFile::encodeName(target) + ": " +
                   (file.open(QIODevice::ReadOnly) ? file.readAll() : "<nothing>");
        } else if (S_ISFIFO(info.st_mode)) {
            seen = "pipe";
        } else if (S_ISDIR(info.st_mode)) {
            seen = "folder";
        } else {
            QFile file(path);
            seen = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
        found[name.toStdString()] = seen.toStdString();
    }
    return found;
}

// The three files of each archive.
inline QStringList FilesOf(const QStringList& archives) {
    QStringList files;
    for (const QString& archive : archives)
        for (const char* extension : {".ISD", ".ISM", ".ISF"}) files << archive + extension;
    return files;
}

// A window's "OK" as the run of a fault loop: answers whether the window was accepted.
template <class Window>
auto AcceptedByOk(Window& window) {
    return [&window] {
        window.command1->click();
        return window.result() == QDialog::Accepted;
    };
}

}  // namespace years_test
