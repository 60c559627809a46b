#include "platform/audio/clip_length.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace platform {

std::optional<double> wavLength(const std::filesystem::path& file) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.string().c_str(), &format, &buffer, &bytes) == nullptr) {
        return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    const double frameBytes =
        static_cast<double>(SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
    if (frameBytes <= 0.0 || format.freq <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(bytes) / frameBytes / static_cast<double>(format.freq);
}

namespace {

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

constexpr std::size_t kPageHeader = 27; // "OggS", version, type, granule(8), serial, seq, crc, n

} // namespace

std::optional<double> oggVorbisLength(std::string_view bytes) {
    // First page: its first packet is the identification header "\x01vorbis", version (4),
    // channels (1), sample rate (4).
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") {
        return std::nullopt;
    }
    const std::size_t packet = kPageHeader + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != "\x01vorbis") {
        return std::nullopt;
    }
    const auto rate = littleEndian(bytes, packet + 12, 4);
    // Last page: its granule position is the number of samples per channel decoded so far.
    const std::size_t last = bytes.rfind("OggS");
    if (rate == 0 || last == std::string_view::npos || bytes.size() < last + kPageHeader) {
        return std::nullopt;
    }
    const auto samples = littleEndian(bytes, last + 6, 8);
    if (samples == UINT64_MAX) { // -1: no packet ends on that page
        return std::nullopt;
    }
    return static_cast<double>(samples) / static_cast<double>(rate);
}

} // namespace platform
