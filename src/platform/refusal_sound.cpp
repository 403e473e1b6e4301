/*
 * Keeps one replaceable sound for the whole program and falls back to the application's beep while
 * none is set.
 */
#include "platform/refusal_sound.h"

#include <QApplication>

namespace platform {

namespace {

std::function<void()>& Sound() {
    static std::function<void()> sound;
    return sound;
}

}  // namespace

void SetRefusalSound(std::function<void()> sound) { Sound() = std::move(sound); }

void PlayRefusalSound() {
    if (Sound())
        Sound()();
    else
        QApplication::beep();
}

}  // namespace platform
