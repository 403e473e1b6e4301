// The description field (text17) of the windows that act on one named asset: F5 opens the
// asset picker; leaving it with a description that no asset has beeps and keeps the focus,
// without a message (an asset that could not be read is told, and keeps the focus too).
#pragma once

#include <QString>

class QLineEdit;

namespace fixed_assets {

void InstallAssetDescriptionField(QLineEdit* field);

}  // namespace fixed_assets
