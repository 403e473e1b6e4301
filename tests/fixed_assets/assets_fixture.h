// A fresh data directory with the session of company "AB" open, the asset archive created,
// and helpers that put assets straight into it and read them back.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "core/records/fixed_asset_record.h"
#include "fixed_assets/depreciation_plan.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/qt_printers.h"

namespace fixed_assets {

// The fields of a test asset; the plan from PlanDepreciation at the rate and halving.
struct TestAsset {
    TestAsset(QString description, QString category, QString date, double cost, double rate = 20,
              bool halving = false, QString assetClass = {}, bool disposed = false)
        : description(std::move(description)),
          category(std::move(category)),
          date(std::move(date)),
          cost(cost),
          rate(rate),
          halving(halving),
          assetClass(std::move(assetClass)),
          disposed(disposed) {}

    QString description;
    QString category;
    QString date;
    double cost = 0;
    double rate = 20;
    bool halving = false;
    QString assetClass;
    bool disposed = false;
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the asset under `id` (mode 1) with its planned plan; answers the record stored.
    core::FixedAssetRecord AddAsset(const QString& id, const TestAsset& asset);
    // Stores a record as given.
    void PutAsset(const QString& id, const core::FixedAssetRecord& record);
    // The asset under `id`; EXPECT fails when there is none.
    core::FixedAssetRecord Asset(const QString& id);
    bool HasAsset(const QString& id);
    // Every stored asset id, in id order.
    QStringList AssetIds();
    // The texts of the messages shown so far.
    QStringList Shown() const;

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

// Sends the key presses of `text` to the widget, one character at a time, as typing would.
void Type(QWidget* widget, const QString& text);
void Press(QWidget* widget, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace fixed_assets
