/*
 * Calls SoundManager's static functions and checks the audio sources it builds, the switches it
 * keeps in PlayerPrefs and the sound lines it leaves in the trace. Each test starts with its own
 * directory of short WAV files, an open preference store and an open trace, and runs once per
 * audio mode. Time passes only through `advance` and `runOut`, which drive the engine and, where
 * needed, real time. `soundLines` closes the trace before reading it, so tests call it last. The
 * mute switches are static and outlive a manager, so they are reset separately from it.
 */
#include "audio/sound_manager.h"
#include "framework/singleton_creator_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/handheld.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using inkpass::SoundManager;
using platform::AudioMode;
using platform::AudioSource;
using platform::PlayerPrefs;

namespace {

namespace fs = std::filesystem;

// These become part of the test names, where gtest accepts only letters, digits and underscores.
// Every mode other than `Dummy` is named "NoMixer".
const char* modeName(AudioMode mode) {
    return mode == AudioMode::Dummy ? "DummyDriver" : "NoMixer";
}

/// A game with SoundManager over generated sounds, on SDL's dummy driver (sounds end in real
/// time) and with no mixer at all (sounds end in game time): the manager must behave the same.
struct Sounds : ::testing::TestWithParam<AudioMode> {
    // The manager is made on first use, inside the test body. By then the audio system, the
    // resource root and the preference store it depends on are all set up here.
    void SetUp() override {
        platform::AudioSystem::init(GetParam());
        root = audiotest::freshDir();
        fs::create_directories(root / "assets" / "Sounds");
        platform::Resources::setRoot((root / "assets").string());
        // Tests use the same sound paths under different roots, so a clip cached by an earlier
        // test must not be found again.
        platform::Resources::clearCache();
        sound("Sounds/right", 0.1);
        sound("Sounds/DrawLine", 0.1);
        sound("Sounds/music", 0.1);
        // Longer than the other clips, so a test can look at it 0.2 s in while it plays and again
        // at 0.4 s, when only a loop or a restart still does.
        sound("Sounds/btn", 0.3);
        ASSERT_TRUE(PlayerPrefs::open(root / "data"));
        resetSwitches();
        ASSERT_TRUE(platform::Trace::open((root / "trace.jsonl").string()));
    }
    void TearDown() override {
        engine.reset(); // the sources go while their backend is still there
        platform::Trace::close();
        PlayerPrefs::close();
        inkpass::SingletonCreatorBehaviour::IsUnitTestMode(false);
        platform::AudioSystem::shutdown();
    }

    // `path` has no extension, just as the game passes it; ".wav" is added for the file only.
    void sound(const std::string& path, double seconds) {
        audiotest::writeWav(root / "assets" / (path + ".wav"), seconds);
    }
    // Static members keep their values from one test to the next, so a switch left off would mute
    // the following test.
    static void resetSwitches() {
        SoundManager::is_music_mute = false;
        SoundManager::is_effect_mute = false;
        SoundManager::is_shake_mute = false;
    }
    /// Lets `seconds` pass on the clock the sound follows.
    void advance(double seconds) {
        constexpr double kStep = 0.02;
        for (double t = 0; t < seconds; t += kStep) {
            // On the dummy driver sounds run in real time, so each step also sleeps 20 ms. Without
            // a mixer the tick alone moves them.
            if (GetParam() == AudioMode::Dummy) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            engine->tick(static_cast<float>(kStep));
        }
    }
    /// Waits (bounded) until `source` has stopped by itself; false if it never did.
    bool runOut(const AudioSource& source) {
        // 150 steps of 0.02 s make 3 s, ten times the longest clip used here. A looping source
        // uses up all of it and gives false.
        for (int step = 0; step < 150; ++step) {
            if (!source.isPlaying()) {
                return true;
            }
            advance(0.02);
        }
        return false;
    }
    /// The `sound` trace lines so far, without frame and time.
    std::vector<nlohmann::json> soundLines() {
        // Closing gets every line into the file before it is read. The trace is not reopened, so
        // sounds played after this call are not recorded.
        platform::Trace::close();
        std::vector<nlohmann::json> lines;
        std::ifstream in(root / "trace.jsonl");
        for (std::string text; std::getline(in, text);) {
            auto line = nlohmann::json::parse(text);
            if (line["kind"] == "sound") {
                // Frame and time differ between runs and backends. `kind` is the same for each
                // line kept, so it goes too and leaves just the fields that `line` builds.
                line.erase("f");
                line.erase("t");
                line.erase("kind");
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The pairs form a JSON object, and objects compare by content, so the order of the fields
    // does not matter.
    static nlohmann::json line(const char* op, const char* path, const char* table) {
        return {{"op", op}, {"path", path}, {"table", table}};
    }
    /// Forgets the instance at once, as a restart would, so the next use makes a new one.
    static void restartManager() {
        // The mode is on just for the dispose. It is switched off again before the test goes on,
        // so the next manager is made the normal way.
        inkpass::SingletonCreatorBehaviour::IsUnitTestMode(true);
        if (SoundManager* instance = SoundManager::Instance()) {
            instance->DisPose();
        }
        inkpass::SingletonCreatorBehaviour::IsUnitTestMode(false);
    }

    // Exists before `SetUp` runs. It is optional so that `TearDown` can destroy it ahead of the
    // audio system instead of leaving it to the fixture's destructor.
    std::optional<platform::Engine> engine{std::in_place};
    fs::path root;
};

} // namespace

// The same path is played as music and as effect, which must give two separate sources although
// both child objects carry the same name.
TEST_P(Sounds, EachPathGetsOneSourceOnAChildNamedLikeItInEachTable) {
    SoundManager::PlayMusic("Sounds/right", true);
    SoundManager::PlayEffect("Sounds/right", false);
    SoundManager::PlayEffect("Sounds/right", false); // still playing: reused, not restarted

    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "SoundManager");
    platform::Transform& parent = manager->transform();
    // Three plays but two children: the repeated effect found its source in the table.
    ASSERT_EQ(parent.childCount(), 2);
    AudioSource* music = SoundManager::MusicSource("Sounds/right");
    AudioSource* effect = SoundManager::EffectSource("Sounds/right");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(music, effect);
    for (AudioSource* source : {music, effect}) {
        EXPECT_EQ(source->gameObject().name(), "Sounds/right");
        EXPECT_EQ(source->transform().parent(), &parent);
        ASSERT_TRUE(source->clip());
        EXPECT_EQ(source->clip()->resourcePath(), "Sounds/right");
        EXPECT_TRUE(source->playOnAwake());
        // 0 makes the sound independent of position. `PlayEffect3D` sets 1 instead.
        EXPECT_EQ(source->spatialBlend(), 0.0F);
        EXPECT_TRUE(source->isPlaying());
    }
    EXPECT_TRUE(music->loop());
    EXPECT_FALSE(effect->loop());

    // The two tables are independent: stopping one leaves the other.
    SoundManager::StopMusic("Sounds/right");
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    SoundManager::StopAllEffect();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(SoundManager::MusicSource("Sounds/right"), music) << "stopping keeps the entry";

    // Four lines for three plays and two stops: the repeated effect play, ignored while the first
    // was running, leaves no line.
    const std::vector<nlohmann::json> expected = {
        line("play", "Sounds/right", "music"),
        line("play", "Sounds/right", "effects"),
        line("stop", "Sounds/right", "music"),
        line("stop", "Sounds/right", "effects"),
    };
    EXPECT_EQ(soundLines(), expected);
}

// Drawing asks for the sound again with each segment, so a play while it sounds must not restart
// it, yet one after its end must.
TEST_P(Sounds, TheStrokeSoundRestartsOnlyAfterItEndedAndStopsOnRelease) {
    SoundManager::PlayEffect("Sounds/DrawLine", false);
    AudioSource* source = SoundManager::EffectSource("Sounds/DrawLine");
    ASSERT_NE(source, nullptr);
    for (int segment = 0; segment < 3; ++segment) {
        SoundManager::PlayEffect("Sounds/DrawLine", false); // segments while it plays
    }
    ASSERT_TRUE(runOut(*source));
    SoundManager::PlayEffect("Sounds/DrawLine", false); // the next segment after the end
    EXPECT_TRUE(source->isPlaying());
    SoundManager::StopEffect("Sounds/DrawLine"); // pointer up
    EXPECT_FALSE(source->isPlaying());

    // Five plays leave two lines, the first and the one after the clip ran out. The three in
    // between are ignored, and a clip ending by itself writes no stop.
    const std::vector<nlohmann::json> expected = {
        line("play", "Sounds/DrawLine", "effects"),
        line("play", "Sounds/DrawLine", "effects"),
        line("stop", "Sounds/DrawLine", "effects"),
    };
    EXPECT_EQ(soundLines(), expected);
}

// Switched off means muted, not stopped. A loop started while effects are off is running silently
// and can be heard as soon as they are switched on.
TEST_P(Sounds, EffectsOffStartsNewEffectsMutedAndSwitchingOnUnmutesARunningLoopInPlace) {
    SoundManager::SwitchEffect();
    EXPECT_TRUE(SoundManager::EffectIsOff());
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::getInt("effect_mute", -1), 1);

    SoundManager::PlayEffect("Sounds/btn", true);
    AudioSource* loop = SoundManager::EffectSource("Sounds/btn");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->mute());
    EXPECT_TRUE(loop->isPlaying());
    advance(0.4); // past the clip's length: only a loop is still going

    SoundManager::SwitchEffect();
    EXPECT_FALSE(SoundManager::EffectIsOff());
    EXPECT_EQ(PlayerPrefs::getInt("effect_mute", -1), 0);
    EXPECT_FALSE(loop->mute());
    EXPECT_TRUE(loop->isPlaying());

    // A mute line is an ordinary line for this path with the new state added as `mute`.
    auto muted = [](bool mute) {
        auto fields = line("mute", "Sounds/btn", "effects");
        fields["mute"] = mute;
        return fields;
    };
    // Unmuted in place: no second start.
    const std::vector<nlohmann::json> expected = {
        muted(true),
        line("play", "Sounds/btn", "effects"),
        muted(false),
    };
    EXPECT_EQ(soundLines(), expected);
}

TEST_P(Sounds, MusicSwitchedOffAtStartStillStartsTheLoopMuted) {
    // Must be stored before the first SoundManager call, since the manager reads the switches when
    // it is made.
    PlayerPrefs::setInt("music_mute", 1);
    SoundManager::PlayMusic("Sounds/music", true);
    EXPECT_TRUE(SoundManager::MusicIsOff());
    AudioSource* music = SoundManager::MusicSource("Sounds/music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->mute());
    // Three times the length of the 0.1 s clip, so a source that did not loop would have ended.
    advance(0.3);
    EXPECT_TRUE(music->isPlaying()) << "the muted loop keeps going";

    SoundManager::SwitchMusic();
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    // Switching on stores 0 and does not remove the key.
    EXPECT_EQ(PlayerPrefs::getInt("music_mute", -1), 0);
}

// Later plays of a path reuse its source as it is, so their loop flag and position are ignored.
TEST_P(Sounds, LoopFlagAndPositionComeFromTheCallThatCreatedTheSource) {
    SoundManager::PlayMusic("Sounds/music", true);
    SoundManager::StopMusic("Sounds/music");
    SoundManager::PlayMusic("Sounds/music", false);
    AudioSource* music = SoundManager::MusicSource("Sounds/music");
    ASSERT_NE(music, nullptr);
    // The second play passed false, but the source was created with true and keeps it, even after
    // a stop.
    EXPECT_TRUE(music->loop());

    SoundManager::PlayEffect3D("Sounds/right", {1, 2, 3}, false);
    // Were this call's arguments applied, the source would loop at 9, 9, 9. The checks below
    // expect 1, 2, 3 and no loop.
    SoundManager::PlayEffect3D("Sounds/right", {9, 9, 9}, true);
    AudioSource* positional = SoundManager::EffectSource("Sounds/right");
    ASSERT_NE(positional, nullptr);
    EXPECT_EQ(positional->spatialBlend(), 1.0F);
    EXPECT_FALSE(positional->loop());
    const platform::Vector3 at = positional->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, 3);
}

TEST_P(Sounds, PositionalPlayRestartsAPlayingEffectWherePlainPlayDoesNot) {
    SoundManager::PlayEffect3D("Sounds/btn", {0, 0, 0}, false);
    AudioSource* source = SoundManager::EffectSource("Sounds/btn");
    ASSERT_NE(source, nullptr);
    // 0.2 s into a 0.3 s clip, so the source is still playing when both kinds of play are tried on
    // it.
    advance(0.2);
    ASSERT_TRUE(source->isPlaying());
    SoundManager::PlayEffect("Sounds/btn", false); // ignored: still playing
    SoundManager::PlayEffect3D("Sounds/btn", {0, 0, 0}, false);
    advance(0.2); // 0.4 s after the first start of a 0.3 s clip: only a restart still plays
    EXPECT_TRUE(source->isPlaying());

    // One line for each `PlayEffect3D` and none for the plain play. The restart is written as a
    // second play without a stop before it.
    const std::vector<nlohmann::json> expected = {
        line("play", "Sounds/btn", "effects"),
        line("play", "Sounds/btn", "effects"),
    };
    EXPECT_EQ(soundLines(), expected);
}

// Only a stored 1 means off. A missing key, 0 and even 2 leave the switch on.
TEST_P(Sounds, StoredSwitchesReadOneAsOffAndAnythingElseAsOn) {
    struct Case {
        const char* name;
        // Without a value the key is deleted, which gives the state of a first launch.
        std::optional<int> stored;
        bool off;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"zero", 0, false},
        {"one", 1, true},
        {"two", 2, false},
    };
    int shakes = 0;
    const platform::Connection handler = platform::Handheld::setVibrationHandler([&] { ++shakes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : {"music_mute", "effect_mute", "shake_mute"}) {
            if (c.stored) {
                PlayerPrefs::setInt(key, *c.stored);
            } else {
                PlayerPrefs::deleteKey(key);
            }
        }
        // Clears what the previous case read. After "one" the switches are true, and "two" must
        // not pass or fail on that leftover.
        resetSwitches();
        restartManager();
        // The first use after the restart makes the manager that reads the keys just written, so
        // the checks have to follow it.
        SoundManager::PlayEffect("Sounds/right", false);
        EXPECT_EQ(SoundManager::is_music_mute, c.off);
        EXPECT_EQ(SoundManager::is_effect_mute, c.off);
        EXPECT_EQ(SoundManager::is_shake_mute, c.off);
        AudioSource* effect = SoundManager::EffectSource("Sounds/right");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->mute(), c.off);

        shakes = 0;
        SoundManager::PlayShake(); // a failed stroke
        // The switch is tested at the time of the call: off suppresses the vibration entirely, on
        // gives exactly one.
        EXPECT_EQ(shakes, c.off ? 0 : 1);
    }
}

// Shake is switched once and music twice, while effects are left alone. That covers a stored 1, a
// stored 0 and a key never written.
TEST_P(Sounds, SwitchesSurviveARestartOfTheGame) {
    SoundManager::SwitchShake();
    SoundManager::SwitchMusic();
    SoundManager::SwitchMusic(); // back on
    // Closing and opening the store again makes the values come from disk, not from memory.
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(root / "data"));
    resetSwitches();
    restartManager();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(SoundManager::is_shake_mute);
    EXPECT_FALSE(SoundManager::is_music_mute);
    EXPECT_FALSE(SoundManager::is_effect_mute);
    EXPECT_EQ(PlayerPrefs::getInt("music_mute", -1), 0);
    // Reading a missing switch must not write its default into the store.
    EXPECT_FALSE(PlayerPrefs::hasKey("effect_mute"));
}

// A missing file is looked up once, when the source is made. The clipless source then stays in the
// table until it is cleared, even if the file turns up later.
TEST_P(Sounds, AMissingClipMakesASilentSourceUntilClearedThenTheClipLoadsAgain) {
    platform::LogCapture log;
    SoundManager::PlayEffect("Sounds/late", false);
    AudioSource* silent = SoundManager::EffectSource("Sounds/late");
    ASSERT_NE(silent, nullptr) << "the source and its entry exist without a clip";
    EXPECT_FALSE(silent->clip());
    EXPECT_FALSE(silent->isPlaying());
    SoundManager::StopEffect("Sounds/late");
    // Two switches pass a mute change over the clipless source and end with effects on again, so
    // the later play is not muted.
    SoundManager::SwitchEffect();
    SoundManager::SwitchEffect();
    SoundManager::PlayEffect("Sounds/late", false);
    // One line names the missing sound and where it was looked for; nothing repeats it.
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines().front().text.find("no sound \"Sounds/late\" (.wav or .ogg) under "),
              std::string::npos)
        << log.lines().front().text;

    // The file now exists, but the play below finds the old entry and does not look for the clip
    // again.
    sound("Sounds/late", 0.3);
    SoundManager::PlayEffect("Sounds/late", false);
    EXPECT_EQ(SoundManager::EffectSource("Sounds/late"), silent) << "reused unchanged";
    EXPECT_FALSE(silent->isPlaying());

    SoundManager::ClearEffect("Sounds/late");
    EXPECT_EQ(SoundManager::EffectSource("Sounds/late"), nullptr);
    // Lets the cleared object go before its replacement is made, so the child count below is 1 and
    // not 2.
    engine->tick(0.01F);
    SoundManager::PlayEffect("Sounds/late", false);
    AudioSource* fresh = SoundManager::EffectSource("Sounds/late");
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(fresh->clip());
    EXPECT_TRUE(fresh->isPlaying());
    EXPECT_EQ(SoundManager::Instance()->transform().childCount(), 1) << "the old object went";

    // Only the play with a clip is traced. The silent source left no line for its plays, its stop
    // or the two mute changes.
    const std::vector<nlohmann::json> expected = {line("play", "Sounds/late", "effects")};
    EXPECT_EQ(soundLines(), expected);
}

TEST_P(Sounds, DisabledSourcesComeBackWithOneStartOnTheirNextPlay) {
    SoundManager::PlayMusic("Sounds/music", true);
    SoundManager::PlayEffect("Sounds/right", false);
    AudioSource* music = SoundManager::MusicSource("Sounds/music");
    AudioSource* effect = SoundManager::EffectSource("Sounds/right");
    ASSERT_TRUE(music != nullptr && effect != nullptr);
    // The effect has to end first, because `DisableOverAudio` leaves playing sources alone. The
    // looping music is the one it must skip.
    ASSERT_TRUE(runOut(*effect));

    SoundManager::DisableOverAudio();
    EXPECT_TRUE(music->enabled()) << "a playing source stays enabled";
    EXPECT_FALSE(effect->enabled());
    EXPECT_EQ(SoundManager::EffectSource("Sounds/right"), effect) << "and stays in its table";

    SoundManager::PlayEffect("Sounds/right", false);
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(effect->isPlaying());

    // Disabling writes nothing, and coming back gives a single play line, so enabling the source
    // does not start it a second time.
    const std::vector<nlohmann::json> expected = {
        line("play", "Sounds/music", "music"),
        line("play", "Sounds/right", "effects"),
        line("play", "Sounds/right", "effects"),
    };
    EXPECT_EQ(soundLines(), expected);
}

// Unknown paths and empty tables must pass silently through every call here, without a warning and
// without creating a source.
TEST_P(Sounds, TableOperationsWithoutSourcesDoNothing) {
    platform::LogCapture log;
    SoundManager::StopMusic("Sounds/none");
    SoundManager::StopEffect("Sounds/none");
    SoundManager::ClearMusic("Sounds/none");
    SoundManager::ClearEffect("Sounds/none");
    SoundManager::StopAllMusic();
    SoundManager::DisableOverAudio();
    SoundManager::PlayMusic("Sounds/music", true);
    SoundManager::ClearMusic("Sounds/music");
    // The second clear finds no entry, as the first removed it at once, before the frame that
    // follows.
    SoundManager::ClearMusic("Sounds/music");
    engine->tick(0.01F);
    EXPECT_EQ(SoundManager::MusicSource("Sounds/music"), nullptr);
    // The cleared source's object is gone after that frame, and the calls for "Sounds/none" made
    // no child either.
    EXPECT_EQ(SoundManager::Instance()->transform().childCount(), 0);
    EXPECT_TRUE(log.lines().empty());
}

namespace {
// Gtest appends this to each test's name, so a failure shows which backend it came from.
std::string backendName(const ::testing::TestParamInfo<AudioMode>& param) {
    return modeName(param.param);
}
} // namespace

// Each `TEST_P` above runs once per value listed here; without this the suite would have no tests
// to run.
INSTANTIATE_TEST_SUITE_P(Backends, Sounds, ::testing::Values(AudioMode::Dummy, AudioMode::Silent),
                         backendName);
