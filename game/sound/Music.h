#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

/// Track indexes of `Music::music`.
namespace Tracks {
inline constexpr int Home = 0;
inline constexpr int LevelMap = 1;
inline constexpr int FirstBattle = 2;  // 2, 3 and 4 are battle tracks
inline constexpr int Boss = 5;
}  // namespace Tracks

/// The background-music player: one per run, on an object that survives scene loads.
class Music : public engine::Behaviour<Music> {
public:
    static inline engine::Singleton<Music> THIS{};

    /// The audio source on this object, found on creation.
    engine::Ref<engine::AudioSource> musicAudioSource;
    /// The tracks: 0 home, 1 level map, 2 to 4 battle, 5 boss.
    std::vector<engine::ClipRef> music;
    /// The volume the music plays at while switched on: the source's own when the player was made.
    float onVolume = 1.0f;

    /// Applies a value of the music switch ("Music": 1 on, anything else off) to the source.
    void ApplySwitch(int value);

    /// Starts track `index` looping: stops the source first when `stopFirst`, then loop on, clip, play.
    void PlayTrack(int index, bool stopFirst);

    void Awake() override;
};
