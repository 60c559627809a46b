/*
 * Checks which sound files load as clips, what length they get and what is logged when one is
 * refused. The Clips tests run once per audio mode, with the asset root pointed at a fresh folder
 * that each test fills with generated or damaged files before loading them by a path without
 * extension. The mode changes some outcomes: samples are held only while mixing, and an Ogg stream
 * made of headers alone loads only without the mixer. The last test hands byte strings straight to
 * oggVorbisLength and needs neither folder nor audio system.
 */
#include "audio_test_support.h"
#include "support/test_files.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_length.h"
#include "platform/core/application.h"
#include "platform/core/debug_log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Clips : ::testing::TestWithParam<AudioMode> {
    void SetUp() override {
        AudioSystem::init(GetParam());
        dir = audiotest::freshDir();
        std::filesystem::create_directories(dir / "Sounds");
        // Saved before the override, because the data path is shared by the whole process and
        // TearDown has to put it back.
        previousRoot = Application::dataPath();
        Application::setDataPath(dir.string());
    }
    void TearDown() override {
        Application::setDataPath(previousRoot);
        AudioSystem::shutdown();
    }
    std::filesystem::path dir;
    std::string previousRoot;
};

} // namespace

TEST_P(Clips, WavLengthIsKnownWhateverTheFormat) {
    struct Case {
        double seconds;
        int rate;
        int channels;
    };
    // Each length is a whole number of frames, such as 0.01 s at 8000 Hz = 80 frames, so the file
    // itself adds no rounding error. All rounds overwrite the same file, so a clip remembered from
    // the round before would fail the length check.
    for (const Case c : {Case{0.5, 22050, 1}, Case{1.25, 44100, 2}, Case{0.01, 8000, 1}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch");
        audiotest::writeWav(dir / "Sounds" / "right.wav", c.seconds, c.rate, c.channels);
        const auto clip = AudioClip::load("Sounds/right");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->resourcePath(), "Sounds/right");
        EXPECT_NEAR(clip->length(), c.seconds, 0.002);
        EXPECT_EQ(clip->hasSamples(), AudioSystem::isMixing());
    }
}

TEST_P(Clips, BadSoundPathsGiveNoClipAndOneClearLine) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "Sounds" / "wrong.wav") << "this is not a wave file at all";
    // The mixer would take both, and a WAV without its RIFF header decodes to the 4 GB its
    // data chunk claims.
    const char riffless[] = "WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                            "data\xf0\xff\xff\xff\0\0";
    const char aiff[] = "FORM\xff\xff\xff\xf0"
                        "AIFFCOMM";
    // The explicit size keeps the zero bytes inside the literal, where a plain conversion would
    // stop at the first; the minus one drops the terminator.
    testsupport::writeFile(dir / "Sounds" / "riffless.wav",
                           std::string(riffless, sizeof riffless - 1));
    testsupport::writeFile(dir / "Sounds" / "aiff.wav", std::string(aiff, sizeof aiff - 1));
    audiotest::writeWav(dir / "outside.wav", 0.1);
    struct Case {
        const char* path;
        const char* logged;
    };
    // The last two paths both end one level above the root, the second after first stepping down
    // into Sounds, so a check of the leading ".." alone would miss it.
    for (const Case c : {Case{"Sounds/none", "Sounds/none"},
                         Case{"Sounds/wrong", "wrong.wav is not a WAV or Ogg Vorbis sound"},
                         Case{"Sounds/riffless", "riffless.wav is not a WAV or Ogg Vorbis sound"},
                         Case{"Sounds/aiff", "aiff.wav is not a WAV or Ogg Vorbis sound"},
                         Case{"../outside", "inside the asset folder"},
                         Case{"Sounds/../../outside", "inside the asset folder"}}) {
        SCOPED_TRACE(c.path);
        // A new capture per case, so the count of one warning belongs to this path alone.
        LogCapture log;
        EXPECT_FALSE(AudioClip::load(c.path));
        EXPECT_EQ(log.count(LogSeverity::Warning), 1);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

TEST_P(Clips, SoundsThatWouldDecodeToTooMuchAreRefusedWithTheFileNamed) {
    // A real WAV whose data chunk then claims 4 GB.
    const auto claims = dir / "Sounds" / "claims.wav";
    audiotest::writeWav(claims, 0.05);
    std::string bytes = testsupport::readFile(claims);
    // writeWav puts 36 bytes of headers and the four letters "data" first, so the chunk's size
    // field is bytes 40 to 43. It is little-endian: F0 FF FF FF reads as 4294967280, the number
    // expected in the log.
    bytes.replace(40, 4, std::string("\xF0\xFF\xFF\xFF", 4));
    testsupport::writeFile(claims, bytes);
    const auto endless = dir / "Sounds" / "endless.ogg"; // ten hours, by its last page
    // The file is only 126 bytes long, so the refusal has to come from the sample count: 48000 *
    // 36000 samples at 48000 Hz are 36000 s.
    std::ofstream(endless, std::ios::binary) << audiotest::oggHeaders(48000, 48000ULL * 36000);
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case c : {Case{"Sounds/claims", "\"data\" chunk claims 4294967280 bytes"},
                         Case{"Sounds/endless", "lasts 36000 s"}}) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_FALSE(AudioClip::load(c.path));
        EXPECT_EQ(log.count(LogSeverity::Warning), 1);
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().front().text;
        // Seven characters are "Sounds/", which leaves the bare file name, such as "claims".
        EXPECT_TRUE(log.contains(std::string(c.path).substr(7))) << "the file is named";
    }
}

TEST_P(Clips, OggFilesAreFoundAfterWav) {
    const auto file = dir / "Sounds" / "music.ogg";
    const std::string headers = audiotest::oggHeaders(48000, 48000 * 3);
    // No music.wav is written, so the lookup has to go on to the .ogg file.
    std::ofstream(file, std::ios::binary) << headers;
    LogCapture log;
    const auto clip = AudioClip::load("Sounds/music");
    if (AudioSystem::isMixing()) {
        // The mixer decodes for real; headers alone are no sound, and it says so.
        EXPECT_FALSE(clip);
        EXPECT_TRUE(log.contains("music.ogg"));
    } else {
        ASSERT_TRUE(clip);
        // Without a mixer the length comes from the headers: 144000 samples at 48000 Hz.
        EXPECT_NEAR(clip->length(), 3.0, 1e-9);
    }
}

namespace {
std::string backendName(const ::testing::TestParamInfo<AudioMode>& param) {
    return param.param == AudioMode::Dummy ? "DummyDriver" : "NoMixer";
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, Clips, ::testing::Values(AudioMode::Dummy, AudioMode::Silent),
                         backendName);

TEST(OggVorbisLength, ReadsRateAndLastGranuleOrRefuses) {
    // 88200 samples at 44100 Hz give exactly 2.0, so the optionals can be compared without a
    // tolerance.
    const std::string good = audiotest::oggHeaders(44100, 88200);
    std::string notVorbis = good;
    notVorbis[29] = 'X'; // "\x01vorbis" becomes "\x01voXbis"
    // A granule position with all bits set means in Ogg that no packet ends on the page, so it
    // gives no length.
    std::string unknownEnd = audiotest::oggHeaders(44100, UINT64_MAX);
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<double> length;
    };
    const Case cases[] = {
        {"two seconds", good, 2.0},
        {"empty", "", std::nullopt},
        {"wave file", "RIFF....WAVEfmt ", std::nullopt},
        {"cut inside the first page", good.substr(0, 30), std::nullopt},
        {"not a vorbis stream", notVorbis, std::nullopt},
        {"no sample count on the last page", unknownEnd, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(oggVorbisLength(c.bytes), c.length);
    }
}
