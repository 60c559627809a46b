/*
 * Checks how SDL_mixer is loaded at run time, both when it is there and when it is not. The first
 * test calls the loader directly: it gives back a set of function pointers, or nothing and a
 * reason in `error`. The second goes through AudioSystem, whose choice of library is shared state,
 * so it is set before init and put back afterwards.
 */
#include "audio_test_support.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_library.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
constexpr const char* kMissing = "libinkpass-no-such-mixer.so.0";
}

TEST(MixerLibrary, TheBuildsOwnHasEveryFunctionAndOneThatCannotServeSaysWhy) {
    std::string error;
    const auto mixer = MixerLibrary::load(error);
    ASSERT_TRUE(mixer) << error;
    EXPECT_TRUE(error.empty()) << error;
    for (const bool bound :
         {mixer->openAudio != nullptr, mixer->closeAudio != nullptr, mixer->init != nullptr,
          mixer->quit != nullptr, mixer->queryFormat != nullptr, mixer->allocateChannels != nullptr,
          mixer->loadWavRw != nullptr, mixer->freeChunk != nullptr,
          mixer->playChannelTimed != nullptr, mixer->haltChannel != nullptr,
          mixer->volume != nullptr, mixer->playing != nullptr}) {
        EXPECT_TRUE(bound);
    }
    const auto again = MixerLibrary::load(error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->openAudio, mixer->openAudio) << "the same library, kept loaded";
    EXPECT_FALSE(MixerLibrary::load(error, kMissing));
    EXPECT_NE(error.find(kMissing), std::string::npos) << error;
    // A library that loads but is no SDL_mixer.
    EXPECT_FALSE(MixerLibrary::load(error, "libSDL2-2.0.so.0"));
    // This library opens, so the failure comes from looking up the functions, and the reason has
    // to name the missing one.
    EXPECT_NE(error.find("has no Mix_OpenAudio"), std::string::npos) << error;
}

TEST(MixerLibrary, WithoutItSoundsKeepTimeSilentlyAndOneLineSaysWhy) {
    const auto dir = audiotest::freshDir();
    audiotest::writeWav(dir / "a.wav", 0.1);
    AudioSystem::useMixerLibrary(kMissing);
    {
        // The scope ends the engine, its source and the log capture before audio is initialised
        // again below.
        LogCapture log;
        EXPECT_FALSE(AudioSystem::init(AudioMode::Dummy));
        EXPECT_TRUE(log.contains("cannot load SDL_mixer"));
        EXPECT_TRUE(log.contains(kMissing));
        EXPECT_EQ(AudioSystem::description(), "silent");
        EXPECT_EQ(AudioSystem::mixer(), nullptr);

        Engine engine;
        auto clip = AudioClip::loadFile(dir / "a.wav", "Sounds/a");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 0.1, 1e-3);
        auto& source = GameObject::create("a").addComponent<AudioSource>();
        source.setClip(clip);
        source.play();
        EXPECT_TRUE(source.isPlaying());
        // 0.2 seconds takes the 0.1-second clip past its end; with no mixer to ask, engine time
        // alone has to stop it.
        engine.tick(0.2F);
        EXPECT_FALSE(source.isPlaying());
    }
    AudioSystem::useMixerLibrary({});
    EXPECT_TRUE(AudioSystem::init(AudioMode::Dummy)) << "the build's own serves again";
    EXPECT_NE(AudioSystem::mixer(), nullptr);
    AudioSystem::shutdown();
}
