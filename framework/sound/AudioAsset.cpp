/*
 * Reads an asset's playing time from its clip, tolerating a missing one.
 */
#include "framework/sound/AudioAsset.h"

namespace Morvane::AudioSystem {

float AudioAsset::Length() const {
    platform::AudioClip* clip = AudioClip();
    return clip ? clip->length : 0.0f;
}

}  // namespace Morvane::AudioSystem
