#pragma once

#include "framework/singleton_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

#include <map>
#include <optional>
#include <string>

namespace platform {
class ComponentRegistry;
class AudioSource;
} // namespace platform

namespace inkpass {

/// Background music and sound effects by resource path, one audio source per path and table,
/// and the three player switches (music, effects, vibration) kept in the preference store
/// under "music_mute", "effect_mute" and "shake_mute". Every source sits on a child object of
/// the singleton's object named like its path, so it lives as long as the singleton.
///
/// All operations are class-level. The play operations obtain the instance when there is none
/// yet (which reads the switches); the others work on whatever sources exist.
class SoundManager : public SingletonBehaviour<SoundManager> {
public:
    static inline bool is_music_mute = false;
    static inline bool is_effect_mute = false;
    static inline bool is_shake_mute = false;

    /// Fresh, empty tables, then the three switches from the store (1 is off, any other
    /// stored value on, an absent key leaves the switch as it is).
    void OnSingletonInit() override;

    /// Starts `url` from the beginning unless its source is still playing; the loop flag
    /// counts only when the source is created.
    static void PlayMusic(const std::string& url, bool isLoop);
    static void PlayEffect(const std::string& url, bool isLoop);
    /// A positional effect placed at `pos` when its source is created; restarts even while
    /// it is still playing.
    static void PlayEffect3D(const std::string& url, platform::Vector3 pos, bool isLoop);

    static void StopMusic(const std::string& url);
    static void StopEffect(const std::string& url);
    static void StopAllMusic();
    static void StopAllEffect();
    /// Destroys the source of `url`, so the next play loads the clip anew.
    static void ClearMusic(const std::string& url);
    static void ClearEffect(const std::string& url);

    /// Flip one switch, store it and re-mute every source of its table without stopping it.
    static void SwitchMusic();
    static void SwitchEffect();
    static void SwitchShake();
    [[nodiscard]] static bool MusicIsOff() { return is_music_mute; }
    [[nodiscard]] static bool EffectIsOff() { return is_effect_mute; }

    /// The device's one-shot vibration, unless vibration is switched off.
    static void PlayShake();
    /// Disables every source that is not playing; a later play enables it again.
    static void DisableOverAudio();

    /// The live source of `url` in one table, or null (for tests and tools).
    [[nodiscard]] static platform::AudioSource* MusicSource(const std::string& url);
    [[nodiscard]] static platform::AudioSource* EffectSource(const std::string& url);

private:
    using Table = std::map<std::string, platform::Ref<platform::AudioSource>, std::less<>>;
    enum class Kind { Music, Effect, Effect3D };

    static void Play(Kind kind, const std::string& url, platform::Vector3 pos, bool isLoop);
    [[nodiscard]] static platform::AudioSource* CreateSource(Table& table, const char* tableName,
                                                             const std::string& url,
                                                             const platform::Vector3* pos,
                                                             bool isLoop);
    static void Stop(std::optional<Table>& table, const std::string& url);
    static void StopAll(std::optional<Table>& table);
    static void Clear(std::optional<Table>& table, const std::string& url);
    static void MuteAll(std::optional<Table>& table, bool mute);
    [[nodiscard]] static platform::AudioSource* Find(const std::optional<Table>& table,
                                                     const std::string& url);

    // Created by OnSingletonInit; handles, since the sources belong to their objects.
    static inline std::optional<Table> musics;
    static inline std::optional<Table> effects;
};

/// Lets scene files hold SoundManager (it has no fields).
void registerSoundManager(platform::ComponentRegistry& registry);

} // namespace inkpass
