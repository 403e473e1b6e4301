// A fresh data directory with the session of company "AB" open and its bank archives made,
// and helpers that put accounts, movements, deadlines and counters straight into the
// archives and read them back.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>

#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

class BankTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A date of the open year: Date(3, 15) is "15/03/yyyy", Key(3, 15) "yyyy0315".
    QString Date(int month, int day) const;
    QString Key(int month, int day) const;

    void AddAccount(const QString& id, const QString& description, double movementsTotal = 0,
                    double openingBalance = 0);
    void AddMovement(const QString& id, const QString& accountId, const QString& dateKey,
                     const QString& description, double debit, double credit,
                     double paymentFlag = 0);
    void AddCustomerDeadline(const QString& id, const QString& movementId,
                             const QString& paymentDate);
    void AddSupplierDeadline(const QString& id, const QString& movementId,
                             const QString& paymentDate);

    core::BankAccountRecord Account(const QString& id);
    bool HasAccount(const QString& id);
    core::BankCashMovementRecord Movement(const QString& id);
    bool HasMovement(const QString& id);
    int MovementCount();
    core::CustomerDeadlineRecord CustomerDeadline(const QString& id);
    core::SupplierDeadlineRecord SupplierDeadline(const QString& id);

    // Every record of "cc", "cx", "sd", "sf" and the counters "conto" and "mcc", as text:
    // equal snapshots mean nothing was written.
    std::map<QString, QString> Snapshot();

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};
