#include "assets_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/runtime.h"
#include "fixed_assets/depreciation_planning.h"

namespace fixedassets {

void AssetsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    core::runtime::SetBeepHandler([this] { ++beeps; });
    core::gParametersReadBuffer.autoComplete = 0;
    core::OpenAssetFile();  // creates "ba" (and "ra") with their counters
    core::CloseAssetFile();
    ASSERT_EQ(core::gIsamStatus, 0);
}

void AssetsTest::TearDown() {
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

core::FixedAssetRecord AssetsTest::AddAsset(const QString& id, const TestAsset& asset) {
    const PlanOutcome outcome = PlanDepreciation({platform::Currency::FromDouble(asset.cost),
                                                  {},
                                                  platform::Currency::FromDouble(asset.cost),
                                                  asset.rate,
                                                  asset.halving,
                                                  asset.date});
    EXPECT_EQ(outcome.refusal, PlanRefusal::None) << asset.description.toStdString();
    core::FixedAssetRecord record;
    record.assetDescription = asset.description;
    record.category = asset.category;
    record.assetClass = asset.assetClass;
    record.purchaseDate = asset.date;
    record.cost = asset.cost;
    record.amountToDepreciate = asset.cost;
    record.depreciationRate = asset.rate;
    record.firstYearHalving = asset.halving ? 1 : 0;
    record.disposed = asset.disposed ? 1 : 0;
    StorePlan(outcome.plan, record);
    PutAsset(id, record);
    return record;
}

void AssetsTest::PutAsset(const QString& id, const core::FixedAssetRecord& record) {
    core::OpenAssetFile();
    EXPECT_EQ(core::WriteRecord(core::gAssetFile, id, record, core::kWriteStore), 0)
        << id.toStdString();
    core::CloseAssetFile();
}

core::FixedAssetRecord AssetsTest::Asset(const QString& id) {
    core::FixedAssetRecord record;
    core::OpenAssetFile();
    EXPECT_EQ(core::ReadRecord(core::gAssetFile, 0, core::kReadFind, id, record), 0)
        << id.toStdString();
    core::CloseAssetFile();
    return record;
}

bool AssetsTest::HasAsset(const QString& id) {
    core::FixedAssetRecord record;
    core::OpenAssetFile();
    const bool found = core::ReadRecord(core::gAssetFile, 0, core::kReadFind, id, record) == 0;
    core::CloseAssetFile();
    return found;
}

QStringList AssetsTest::AssetIds() {
    QStringList ids;
    core::OpenAssetFile();
    core::PositionBeforeFirst(core::gAssetFile, 0);
    core::FixedAssetRecord record;
    QString id;
    while (core::ReadRecord(core::gAssetFile, 0, core::kReadNext, QString(), record, &id) == 0)
        ids << id;
    core::CloseAssetFile();
    return ids;
}

QStringList AssetsTest::Shown() const {
    QStringList texts;
    for (const auto& shown : messages->shown) texts << shown.text;
    return texts;
}

void Press(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        int key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key_0 + (c.unicode() - '0');
        else if (c.unicode() >= 'a' && c.unicode() <= 'z')
            key = Qt::Key_A + (c.unicode() - 'a');
        else if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            key = Qt::Key_A + (c.unicode() - 'A');
        else if (c == QLatin1Char(','))
            key = Qt::Key_Comma;
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char('-'))
            key = Qt::Key_Minus;
        else if (c == QLatin1Char(' '))
            key = Qt::Key_Space;
        Press(widget, key, QString(c));
    }
}

}  // namespace fixedassets
