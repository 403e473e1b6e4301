// A fresh data directory with the session of company "AB" open (its name "ROSSI SRL"), a
// fixed clock, the beep counted, the messages recorded and every document sent to a printer
// kept; helpers put chart entries and customer deadlines straight into the archives.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/print_document.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

class PartyPrintsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A party of the chart: name, type and the other fields as given.
    struct Party {
        QString id;
        QString name;
        QString type = QStringLiteral("c");
        QString postCode = {};
        QString town = {};
        QString province = {};
        QString address = {};
        QString name2 = {};
        QString phone = {};
        QString mobile = {};
        QString fax = {};
        QString vatNumber = {};
        QString taxCode = {};
        QString paymentTerm = {};
    };
    void AddParty(const Party& party);
    // An open or paid customer deadline of "sd" (dates as keys "yyyymmdd").
    void AddDeadline(const QString& id, const QString& partyId, const QString& number,
                     const QString& documentDate, double amount, const QString& dueDate,
                     const QString& paymentDate = {});
    // Break the chart entry or the customer deadline `id` on disk (a long text, then its
    // overflow pages damaged), so that reading it fails.
    void DamageChartEntry(const QString& id);
    void DamageDeadline(const QString& id);

    // The documents that went to a printer, and the preview documents shown, in order.
    std::vector<platform::PrintDocument> printed;
    std::vector<platform::PrintDocument> previewed;

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

// The texts of a page's lines.
QStringList Texts(const platform::PrintDocument& document, int page = 0);
