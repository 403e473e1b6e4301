// A fresh data directory with the session of company "AB" open, its bank archives made, a few
// chart entries ("Cassa", "Banca" accounts; a customer and a supplier), and helpers that put
// lines, deadlines and counters straight into the archives and read them back.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/session.h"
#include "support/fixtures/archive_snapshot.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

class ReceiptsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Date(int month, int day) const;  // "dd/mm/yyyy" of the open year
    QString Key(int month, int day) const;   // "yyyymmdd"

    void AddChartEntry(const QString& id, const QString& description, const QString& type);

    // Every record of the archive `suffix` of the open year, by id.
    template <class R>
    static std::map<QString, R> Records(const QString& suffix) {
        return ArchiveRecords<R>(core::YearArchiveName(suffix));
    }
    template <class R>
    void Put(const QString& suffix, const QString& id, const R& record);

    // Every record of "pr", "ia", "iv", "ic", "tt", "sd", "sf", "cx" and "cc", as text: equal
    // snapshots mean nothing was written.
    std::map<QString, QString> Snapshot();

    // Runs `save` failing each of its writes in turn, at least `writes` of them; after each
    // failure the archives are as before and the failure was told.
    void ExpectWholeOrAbsent(int writes, const std::function<bool()>& save);

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

