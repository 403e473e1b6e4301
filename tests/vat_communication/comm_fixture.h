// A fresh data directory with the session of company "AB" open and helpers that put parties
// into the chart and rows into the sales ("iv") and purchase ("ia") registers.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"  // texts in the failures of these tests print as text

class CommunicationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddParty(const QString& id, const QString& name, const QString& type,
                  const QString& vatNumber, const QString& taxCode = {});
    // One register row; the document (or protocol) number is written with five digits.
    void AddSale(int document, const QString& party, double taxable, const QString& vatCode,
                 double vat, const QString& date);
    void AddPurchase(int protocol, const QString& invoice, const QString& party, double taxable,
                     const QString& vatCode, double vat, const QString& date);
    // The same with the protocol as stored.
    void AddPurchase(const QString& protocol, const QString& invoice, const QString& party,
                     double taxable, const QString& vatCode, double vat, const QString& date);

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;

private:
    int nextRow_ = 1;
};
