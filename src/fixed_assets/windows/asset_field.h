// The description field (text17) of the windows that act on one named asset: F5 opens the
// asset picker; leaving it with a description that no asset has beeps and keeps the focus,
// without a message.
#pragma once

#include <QString>

class QLineEdit;

namespace fixed_assets {

void InstallAssetDescriptionField(QLineEdit* field);

// True when an asset has the description (blanks around it and letter case ignored).
bool AssetExists(const QString& description);

}  // namespace fixed_assets
