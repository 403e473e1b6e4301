#include "fixed_assets/asset_access.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"

namespace fixedassets {

namespace {
constexpr int kDescriptionField = 1;
constexpr int kIdField = 0;
}  // namespace

AssetFileOpen::AssetFileOpen() {
    core::OpenAssetFile();
    open_ = core::gIsamStatus == isam::kOk;
}

AssetFileOpen::~AssetFileOpen() {
    if (open_) core::CloseAssetFile();
}

QString AssetDescriptionKey(const QString& typed) { return typed.trimmed(); }

int FindAssetByDescription(const QString& description, core::FixedAssetRecord& asset, QString* id) {
    const QString key = AssetDescriptionKey(description);
    if (key.isEmpty()) {
        core::gIsamStatus = isam::kNotFound;
        return isam::kNotFound;
    }
    const int status = core::ReadRecord(core::gAssetFile, kDescriptionField, core::kReadFind, key,
                                        core::gFixedAssetReadBuffer, id);
    if (status == isam::kOk) asset = core::gFixedAssetReadBuffer;
    return status;
}

int FindAssetById(const QString& id, core::FixedAssetRecord& asset) {
    const int status = core::ReadRecord(core::gAssetFile, kIdField, core::kReadFind, id,
                                        core::gFixedAssetReadBuffer);
    if (status == isam::kOk) asset = core::gFixedAssetReadBuffer;
    return status;
}

bool ReadAllAssets(
    int position, const std::function<bool(const QString&, const core::FixedAssetRecord&)>& visit) {
    const int status = core::ForEachRecord(
        core::gAssetFile, kDescriptionField, core::gFixedAssetReadBuffer,
        [&](const QString& id) { return visit(id, core::gFixedAssetReadBuffer); });
    if (status == isam::kOk) return true;
    core::gIsamStatus = static_cast<std::int16_t>(status);
    core::CheckIsamStatus(core::kOpRead, core::kArchiveAssets, position);
    return false;
}

bool MatchesFilter(const QString& filter, const QString& value) {
    return filter.isEmpty() || filter.toUpper() == value.toUpper();
}

}  // namespace fixedassets
