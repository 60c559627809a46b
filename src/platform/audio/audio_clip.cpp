#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_length.h"
#include "platform/audio/clip_samples.h"
#include "platform/core/application.h"
#include "platform/core/debug_log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<double> lengthWithoutMixer(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    if (head == "OggS") {
        std::error_code error;
        std::string bytes(fs::file_size(file, error), '\0');
        in.seekg(0);
        if (error || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            return std::nullopt;
        }
        return oggVorbisLength(bytes);
    }
    return wavLength(file);
}

// Our sounds are a few hundred KB; a file past this is no sound of ours, and the decoders
// would hold all of it (and more) in memory.
constexpr std::uintmax_t kMaxSoundFileBytes = 32U * 1024U * 1024U;
// Longer than any music loop: an Ogg file that claims more would decode to too much.
constexpr double kMaxSoundSeconds = 600.0;

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

/// Why `file` must not be decoded ("" when it may): too big, neither a RIFF WAV nor an Ogg
/// Vorbis stream (the mixer guesses a decoder from the first bytes and would also take
/// RIFF-less WAV, AIFF, VOC, MP3 and more, each with its own way to claim gigabytes), a WAV
/// whose chunks claim more bytes than the file holds (a header claiming 4 GB once made the
/// decoder allocate 490 MB), or an Ogg stream longer than any sound of ours.
std::string refuseSoundFile(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        return "cannot be read (" + error.message() + ")";
    }
    if (size > kMaxSoundFileBytes) {
        return "is " + std::to_string(size) + " bytes, more than a sound may have (" +
               std::to_string(kMaxSoundFileBytes) + ")";
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return "cannot be read";
    }
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 &&
        bytes.compare(8, 4, "WAVE") == 0) {
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            const std::uint32_t length = littleEndian32(bytes, at + 4);
            const std::size_t room = bytes.size() - at - 8;
            if (length > room) {
                return "its \"" + bytes.substr(at, 4) + "\" chunk claims " +
                       std::to_string(length) + " bytes where the file holds " +
                       std::to_string(room);
            }
            at += 8 + static_cast<std::size_t>(length) + (length & 1U);
        }
        return {};
    }
    const auto seconds = oggVorbisLength(bytes);
    if (!seconds) {
        return "is not a WAV or Ogg Vorbis sound";
    }
    if (*seconds > kMaxSoundSeconds) {
        // A forged last page can claim any count: the figure is capped before it is shown.
        return "lasts " + std::to_string(std::llround(std::min(*seconds, 1e12))) +
               " s, longer than a sound may (" +
               std::to_string(static_cast<int>(kMaxSoundSeconds)) + " s)";
    }
    return {};
}

/// Seconds of sound in a chunk the mixer converted to its own output format.
double chunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    const MixerLibrary* mixer = AudioSystem::mixer();
    if (mixer == nullptr || mixer->queryFormat(&frequency, &format, &channels) == 0 ||
        frequency <= 0) {
        return 0.0;
    }
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return frameBytes > 0 ? static_cast<double>(chunk.alen) / frameBytes / frequency : 0.0;
}

} // namespace

AudioClip::AudioClip(std::string resourcePath, double length, std::unique_ptr<Samples> samples)
    : m_resourcePath(std::move(resourcePath)), m_length(length), m_samples(std::move(samples)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::load(const std::string& resourcePath) {
    const fs::path root = Application::dataPath();
    if (!isInside(fs::path(resourcePath))) {
        Debug::logWarning("audio: refusing sound path \"" + resourcePath +
                          "\": it must stay inside the asset folder");
        return nullptr;
    }
    for (const char* extension : {".wav", ".ogg"}) {
        const fs::path file = root / (resourcePath + extension);
        std::error_code ignored;
        if (fs::is_regular_file(file, ignored)) {
            return loadFile(file, resourcePath);
        }
    }
    Debug::logWarning("audio: no sound \"" + resourcePath + "\" (.wav or .ogg) under " +
                      root.string());
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const fs::path& file, std::string resourcePath) {
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) {
        Debug::logWarning("audio: no sound file " + file.string());
        return nullptr;
    }
    if (const std::string refused = refuseSoundFile(file); !refused.empty()) {
        Debug::logWarning("audio: " + file.string() + " " + refused);
        return nullptr;
    }
    if (const MixerLibrary* mixer = AudioSystem::mixer()) {
        // The stream is ours to close: SDL_mixer 2.6 leaks it on some decode failures when
        // asked to close it itself (found by fuzzing).
        SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk(
            stream != nullptr ? mixer->loadWavRw(stream, 0) : nullptr, ChunkFree{mixer->freeChunk});
        if (stream != nullptr) {
            SDL_RWclose(stream);
        }
        if (!chunk) {
            Debug::logWarning("audio: cannot decode " + file.string() + ": " + SDL_GetError());
            return nullptr;
        }
        const double length = chunkLength(*chunk);
        auto samples = std::make_unique<Samples>();
        samples->chunk = std::move(chunk);
        return std::shared_ptr<AudioClip>(
            new AudioClip(std::move(resourcePath), length, std::move(samples)));
    }
    const auto length = lengthWithoutMixer(file);
    if (!length) {
        Debug::logWarning("audio: " + file.string() + " is not a WAV or Ogg Vorbis sound");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(resourcePath), *length, nullptr));
}

} // namespace platform
