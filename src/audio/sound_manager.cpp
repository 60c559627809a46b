/*
 * Plays music and effects through audio sources that are made once per path and reused from two
 * static tables, one for music and one for both kinds of effect. Play finds or creates the source
 * and then starts it with the mute flag of its table, while the stop, clear and mute calls work on
 * the same tables. The tables exist only once OnSingletonInit has run; before that, those other
 * calls find nothing and return. An entry can outlast its source, so a handle is tested for null
 * before use.
 */
#include "audio/sound_manager.h"
#include "platform/registry/component_registry.h"

#include "framework/log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/handheld.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/prefs/player_prefs.h"
#include "platform/resources/resources.h"

namespace inkpass {
namespace {

// The keys belong to the player's saved settings; with a changed key the old value is no longer
// found and the switch keeps its default.
constexpr const char* kMusicMute = "music_mute";
constexpr const char* kEffectMute = "effect_mute";
constexpr const char* kShakeMute = "shake_mute";

void ReadSwitch(const char* key, bool& flag) {
    if (platform::PlayerPrefs::hasKey(key)) {
        flag = platform::PlayerPrefs::getInt(key, 0) == 1;
    }
}

/// Mutes, enables and starts `source` from the beginning.
void Start(platform::AudioSource& source, bool mute) {
    // Mute is set before anything can start the source, because enabling it may begin playback at
    // once and a muted player would hear the first moment.
    source.setMute(mute);
    // DisableOverAudio may have turned this source off since it last played.
    if (!source.enabled()) {
        source.setEnabled(true);
        // Play-on-enable has just started it from the beginning; a second start would only
        // repeat the same thing.
        if (source.isPlaying()) {
            return;
        }
    }
    // Reached by a source that was already enabled, and by one that enabling did not start.
    source.play();
}

} // namespace

void SoundManager::OnSingletonInit() {
    // emplace replaces a table left over from an earlier singleton, dropping its old handles; the
    // tables are static and would otherwise keep them.
    musics.emplace();
    effects.emplace();
    ReadSwitch(kMusicMute, is_music_mute);
    ReadSwitch(kEffectMute, is_effect_mute);
    ReadSwitch(kShakeMute, is_shake_mute);
}

void SoundManager::PlayMusic(const std::string& url, bool isLoop) {
    Play(Kind::Music, url, platform::Vector3{}, isLoop);
}

void SoundManager::PlayEffect(const std::string& url, bool isLoop) {
    Play(Kind::Effect, url, platform::Vector3{}, isLoop);
}

void SoundManager::PlayEffect3D(const std::string& url, platform::Vector3 pos, bool isLoop) {
    Play(Kind::Effect3D, url, pos, isLoop);
}

void SoundManager::Play(Kind kind, const std::string& url, platform::Vector3 pos, bool isLoop) {
    // Instance() has to be asked first, because creating the singleton is what makes the tables.
    // With the table tests in front, the first sound of a run would be refused.
    if (Instance() == nullptr || !musics || !effects) {
        Log::W("SoundManager: no running game to play \"" + url + "\" in");
        return;
    }
    const bool music = kind == Kind::Music;
    // Flat and positional effects share a table, so a path keeps the kind of source it was first
    // created with until it is cleared. The same path played as music gets a source of its own.
    Table& table = music ? *musics : *effects;
    platform::AudioSource* source = Find(music ? musics : effects, url);
    // Null covers a path that was never played as well as one whose source has been destroyed;
    // both get a new source.
    if (source == nullptr) {
        source = CreateSource(table, music ? "music" : "effects", url,
                              kind == Kind::Effect3D ? &pos : nullptr, isLoop);
    } else if (kind != Kind::Effect3D && source->isPlaying()) {
        // A repeated request leaves running music or a flat effect alone, so asking for the same
        // tune again does not make it jump back to the beginning.
        return;
    }
    Start(*source, music ? is_music_mute : is_effect_mute);
}

platform::AudioSource* SoundManager::CreateSource(Table& table, const char* tableName,
                                                  const std::string& url,
                                                  const platform::Vector3* pos, bool isLoop) {
    platform::GameObject& object = platform::GameObject::create(url);
    object.transform().setParent(&Instance()->transform(), false);
    if (pos != nullptr) {
        object.transform().setPosition(*pos);
    }
    auto& source = object.addComponent<platform::AudioSource>();
    // A missing clip leaves a silent source in the table, so the path is not looked up again.
    auto clip = platform::Resources::loadAudioClip(url);
    if (!clip) {
        Log::W("SoundManager: no sound \"" + url + "\" (.wav or .ogg) under " +
               platform::Resources::root() + "; it stays silent");
    }
    source.setClip(std::move(clip));
    source.setLoop(isLoop);
    // Start() relies on this flag: enabling a source that was turned off then also plays it.
    source.setPlayOnAwake(true);
    // Only the presence of pos decides between positional (1) and flat (0), so a 3D effect at the
    // origin still gets 1.
    source.setSpatialBlend(pos != nullptr ? 1.0F : 0.0F);
    source.setTraceFields({{"table", tableName}});
    // An entry whose source was destroyed from outside is replaced.
    table.insert_or_assign(url, platform::Ref<platform::AudioSource>(&source));
    return &source;
}

platform::AudioSource* SoundManager::Find(const std::optional<Table>& table,
                                          const std::string& url) {
    if (!table) {
        return nullptr;
    }
    const auto it = table->find(url);
    // A null result does not prove that the path has no entry, as the handle of a destroyed source
    // gives null too.
    return it == table->end() ? nullptr : it->second.get();
}

platform::AudioSource* SoundManager::MusicSource(const std::string& url) {
    return Find(musics, url);
}

platform::AudioSource* SoundManager::EffectSource(const std::string& url) {
    return Find(effects, url);
}

void SoundManager::Stop(std::optional<Table>& table, const std::string& url) {
    if (platform::AudioSource* source = Find(table, url)) {
        // The stopped source stays in the table with its clip, so the next play needs no load.
        source->stop();
    }
}

void SoundManager::StopMusic(const std::string& url) {
    Stop(musics, url);
}

void SoundManager::StopEffect(const std::string& url) {
    Stop(effects, url);
}

void SoundManager::StopAll(std::optional<Table>& table) {
    if (!table) {
        return;
    }
    for (auto& entry : *table) {
        if (platform::AudioSource* source = entry.second.get()) {
            source->stop();
        }
    }
}

void SoundManager::StopAllMusic() {
    StopAll(musics);
}

void SoundManager::StopAllEffect() {
    StopAll(effects);
}

void SoundManager::Clear(std::optional<Table>& table, const std::string& url) {
    if (!table) {
        return;
    }
    const auto it = table->find(url);
    if (it == table->end()) {
        return;
    }
    // If the source is already gone there is nothing to destroy, but its entry still has to be
    // erased below.
    if (platform::AudioSource* source = it->second.get()) {
        // The whole child object goes, not just the component, since CreateSource makes one object
        // per source.
        platform::destroy(&source->gameObject());
    }
    table->erase(it);
}

void SoundManager::ClearMusic(const std::string& url) {
    Clear(musics, url);
}

void SoundManager::ClearEffect(const std::string& url) {
    Clear(effects, url);
}

void SoundManager::MuteAll(std::optional<Table>& table, bool mute) {
    if (!table) {
        return;
    }
    for (auto& entry : *table) {
        if (platform::AudioSource* source = entry.second.get()) {
            source->setMute(mute);
        }
    }
}

void SoundManager::SwitchMusic() {
    // The flip works on the value in memory, so OnSingletonInit has to have read the stored switch
    // first. From false it becomes true, and 1 is stored, the value ReadSwitch takes as muted.
    is_music_mute = !is_music_mute;
    platform::PlayerPrefs::setInt(kMusicMute, is_music_mute ? 1 : 0);
    MuteAll(musics, is_music_mute);
}

void SoundManager::SwitchEffect() {
    is_effect_mute = !is_effect_mute;
    platform::PlayerPrefs::setInt(kEffectMute, is_effect_mute ? 1 : 0);
    MuteAll(effects, is_effect_mute);
}

void SoundManager::SwitchShake() {
    // No sources depend on this flag; PlayShake tests it on each call.
    is_shake_mute = !is_shake_mute;
    platform::PlayerPrefs::setInt(kShakeMute, is_shake_mute ? 1 : 0);
}

void SoundManager::PlayShake() {
    if (!is_shake_mute) {
        platform::Handheld::vibrate();
    }
}

void SoundManager::DisableOverAudio() {
    // The list holds pointers because an initializer list of the tables themselves would make the
    // loop work on copies.
    for (std::optional<Table>* table : {&musics, &effects}) {
        if (!*table) {
            continue;
        }
        for (auto& entry : **table) {
            platform::AudioSource* source = entry.second.get();
            if (source != nullptr && !source->isPlaying()) {
                // The entry and its loaded clip remain, so only the component is switched off.
                source->setEnabled(false);
            }
        }
    }
}

void registerSoundManager(platform::ComponentRegistry& registry) {
    registry.add<SoundManager>("SoundManager");
}

} // namespace inkpass
