// The refusal sound: what a field plays when it refuses a key or a paste (a number field's
// character it cannot read, a text that does not fit a field's length). One seam for every
// field: the program puts its own beep here, a test something it can count.
//
//   platform::SetRefusalSound([] { core::runtime::Beep(); });
//   platform::PlayRefusalSound();
#pragma once

#include <functional>

namespace platform {

// The sound played from now on; empty: the platform's beep.
void SetRefusalSound(std::function<void()> sound);
void PlayRefusalSound();

}  // namespace platform
