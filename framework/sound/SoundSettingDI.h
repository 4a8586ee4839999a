#pragma once
// The three saved volume levels, as fractions 0..1, in the default save
// database under "sound_setting": "music_volume", "sfx_volume" and
// "ui_volume", each stored as a whole percentage 0..100. An empty node reads
// as 1 (full volume). Writing marks the record for the save writer.
// Main thread.

#include "savegame/tree/SGNodePtr.h"

namespace Morvane::SoundSystem {

class SoundSettingDI {
public:
    static constexpr const char* sound_setting_key = "sound_setting";
    static constexpr const char* music_volume_key = "music_volume";
    static constexpr const char* sfx_volume_key = "sfx_volume";
    static constexpr const char* ui_volume_key = "ui_volume";

    static float MusicVolume() { return Read(music_volume_key); }
    static void SetMusicVolume(float volume) { Write(music_volume_key, volume); }
    static float SFXVolume() { return Read(sfx_volume_key); }
    static void SetSFXVolume(float volume) { Write(sfx_volume_key, volume); }
    static float UIVolume() { return Read(ui_volume_key); }
    static void SetUIVolume(float volume) { Write(ui_volume_key, volume); }

    // The percentage stored for a fraction: times 100, clamped to 0..100 and
    // truncated toward zero (0.555 is stored as 55).
    static int ToStoredPercent(float volume);

private:
    static SaveGameSystem::SGNodePtr Node(const char* key);
    static float Read(const char* key);
    static void Write(const char* key, float volume);
};

}  // namespace Morvane::SoundSystem
