/*
 * Builds the session an asset test runs in and lets it store and read assets without going through
 * a window. SetUp opens the session first, since the parameters and the archive belong to it, and
 * TearDown undoes the hooks before the data directory goes. AddAsset plans the asset with the
 * program's own PlanDepreciation and hands the record to PutAsset. The helpers that touch the
 * store open the asset archive themselves, so a test need not hold it open. Press and Type deliver
 * key events straight to a widget.
 */
#include "assets_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/records/codec.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/parameters_record.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/windows/window_runtime.h"
#include "fixed_assets/depreciation_planning.h"
#include "isam/isam.h"
#include "support/fixtures/session_records.h"

namespace fixed_assets {

namespace store = core::store;

void AssetsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    // The handler captures this fixture, so it must be replaced before the fixture is destroyed;
    // TearDown does so first.
    core::runtime::SetBeepHandler([this] { ++beeps; });
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.autoComplete = 0; });
    const store::OpenArchives open({store::Archive::Assets});  // creates "ba" (and "ra")
    // When this fails, gtest skips the test body but still runs TearDown.
    ASSERT_TRUE(open.opened());
}

void AssetsTest::TearDown() {
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

// The cost is passed both as the cost and as the amount to depreciate, so the plan spreads all of
// it: 10000 at 20 % without halving gives five rows of 2000.
core::FixedAssetRecord AssetsTest::AddAsset(const QString& id, const TestAsset& asset) {
    const PlanOutcome outcome = PlanDepreciation({platform::Currency::FromDouble(asset.cost),
                                                  {},
                                                  platform::Currency::FromDouble(asset.cost),
                                                  asset.rate,
                                                  asset.halving,
                                                  asset.date});
    // EXPECT is used because ASSERT cannot return from a function that answers a value. After a
    // refusal the record is still stored, in a test already marked as failed.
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

// Tests also call this with an id already in the archive to change the stored record, for instance
// behind an open window.
void AssetsTest::PutAsset(const QString& id, const core::FixedAssetRecord& record) {
    const store::OpenArchives open({store::Archive::Assets});
    EXPECT_EQ(store::Store(id, record), 0) << id.toStdString();
}

core::FixedAssetRecord AssetsTest::Asset(const QString& id) {
    const store::OpenArchives open({store::Archive::Assets});
    const auto found = store::FindId<core::FixedAssetRecord>(id);
    EXPECT_TRUE(found) << id.toStdString();
    // For a missing asset the test goes on with a default record, so later expectations on its
    // fields may fail as well.
    return found ? *found : core::FixedAssetRecord();
}

bool AssetsTest::HasAsset(const QString& id) {
    const store::OpenArchives open({store::Archive::Assets});
    // Any status other than kOk answers false, not just a missing id.
    return store::FindId<core::FixedAssetRecord>(id).status == isam::kOk;
}

QStringList AssetsTest::AssetIds() {
    QStringList ids;
    const store::OpenArchives open({store::Archive::Assets});
    store::ForEachInOrder<core::FixedAssetRecord>(
        core::kIdIndex, [&](const core::FixedAssetRecord&, const QString& id) { ids << id; });
    return ids;
}

QStringList AssetsTest::Shown() const {
    QStringList texts;
    for (const auto& shown : messages->shown) texts << shown.text;
    return texts;
}

// sendEvent is synchronous, so the widget's handlers have run when this returns. The release goes
// to the same widget even if the press, such as a Tab, moved the focus.
void Press(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// The key code is worked out from the character and the text carries the character itself: both
// "f" and "F" send Key_F without a Shift modifier, and "7" sends Key_0 + 7. A character outside
// the cases below goes out as Key_unknown with its text.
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

}  // namespace fixed_assets
