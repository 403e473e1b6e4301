/*
 * Sets up one company with four stored assets before each test, and lets tests read what a window
 * left behind. SetUp runs the base fixture first, then changes the company and print settings,
 * adds the assets and installs a dialog handler that copies print previews into `pages`. The flag
 * readers look assets up again by id, so a test can compare the state before and after an action.
 */
#include "many_assets_fixture.h"

#include <QFile>

#include "core/records/codec.h"
#include "core/records/company_record.h"
#include "core/records/fixed_asset_record.h"
#include "core/session.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"
#include "support/fixtures/session_records.h"

namespace fixed_assets {

void ManyAssetsTest::SetUp() {
    AssetsTest::SetUp();
    ChangeCompanyInUse([&](core::CompanyRecord& c) {
        c.companyName = QStringLiteral("ROSSI SRL");
        c.address = QStringLiteral("Via Roma 1");
        c.town = QStringLiteral("Milano");
        c.vatNumber = QStringLiteral("01234567890");
    });
    core::gLinesPerPage = 65;
    core::gPrintFontName = QStringLiteral("Courier New");
    core::gPrintFontSize = 8;
    core::gPrintMarginTop = QStringLiteral("10mm");
    core::gPrintMarginLeft = QStringLiteral("10mm");
    AddAsset(kCar, {"Autovettura X", "Mezzi", "15/06/2024", 25000, 20, true});
    core::FixedAssetRecord van = AddAsset(kVan, {"Furgone", "MEZZI", "01/03/2023", 10000, 20});
    // The mark is made on a local record, so PutAsset has to follow or the stored van stays
    // unregistered.
    van.planRegistered[0] = 1;
    PutAsset(kVan, van);
    AddAsset(kPc, {"PC", "Ufficio", "10/01/2024", 750, 20});
    AddAsset(kLathe, {"Vecchio tornio", "Mezzi", "01/01/2024", 1000, 100, false, {}, true});
    messages->otherDialogs = [this](QDialog& dialog) {
        // A dialog of another type makes this reference cast throw std::bad_cast.
        auto& preview = dynamic_cast<core::ANTEP&>(dialog);
        // `pages` holds the latest preview alone, while `previews` goes on counting.
        pages.clear();
        for (const auto& page : preview.VSPrinter->Document().pages) pages.push_back(page.Texts());
        ++previews;
    };
}

bool SameRecord(const core::FixedAssetRecord& a, const core::FixedAssetRecord& b) {
    return core::records::Encode(a) == core::records::Encode(b);
}

std::vector<int> ManyAssetsTest::Flags(const QString& id) {
    const core::FixedAssetRecord asset = Asset(id);
    std::vector<int> flags;
    // Six rows are read whatever the plan's length: the halved 20% car fills them, the van uses
    // five.
    for (int i = 0; i <= 5; ++i) flags.push_back(asset.planRegistered[i]);
    return flags;
}

std::vector<std::vector<int>> ManyAssetsTest::AllFlags() {
    std::vector<std::vector<int>> flags;
    for (const QString& id : AssetIds()) flags.push_back(Flags(id));
    return flags;
}

QString ManyAssetsTest::ActivityLog() const {
    QFile log(core::gDataDir + core::gYear + core::gCompanyCode + QStringLiteral("--.isx"));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll());
}

}  // namespace fixed_assets
