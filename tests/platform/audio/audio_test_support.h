#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace audiotest {

namespace fs = std::filesystem;

/// An empty folder of the running test's own (ctest runs tests side by side).
inline fs::path freshDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const fs::path dir = fs::path(INKPASS_TEST_TMP) / "audio" / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir;
}

inline void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
    }
}

/// A 16-bit PCM WAV of a quiet 440 Hz tone.
inline void writeWav(const fs::path& file, double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2U;
    std::string out = "RIFF";
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(rate), 4);
    put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    put(out, static_cast<std::uint32_t>(channels * 2), 2);
    put(out, 16, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double sample = 3000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * f / rate);
        for (int c = 0; c < channels; ++c) {
            put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(sample)) & 0xFFFFU, 2);
        }
    }
    std::ofstream(file, std::ios::binary)
        .write(out.data(), static_cast<std::streamsize>(out.size()));
}

/// The headers of an Ogg Vorbis stream: the identification page and a last page whose
/// granule position counts `samples`. Enough for the length reader; not decodable audio.
inline std::string oggHeaders(std::uint32_t rate, std::uint64_t samples) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p.push_back('\0');
        p.push_back('\x02');
        put(p, static_cast<std::uint32_t>(granule & 0xFFFFFFFFU), 4);
        put(p, static_cast<std::uint32_t>(granule >> 32U), 4);
        put(p, 0x1234, 4); // serial
        put(p, 0, 4);      // sequence
        put(p, 0, 4);      // checksum (not checked)
        p.push_back('\x01');
        p.push_back(static_cast<char>(packet.size()));
        return p + packet;
    };
    std::string id = "\x01vorbis";
    put(id, 0, 4); // version
    id.push_back('\x02');
    put(id, rate, 4);
    put(id, 0, 4);
    put(id, 128000, 4);
    put(id, 0, 4);
    id.push_back('\xb8');
    id.push_back('\x01');
    return page(0, id) + page(samples, std::string(40, '\x55'));
}

} // namespace audiotest
