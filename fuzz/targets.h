#pragma once

// The fuzz targets: each takes one input the way the game takes that kind of file, and must
// neither crash nor hang nor leak whatever the bytes. The libFuzzer programs (the fuzz preset)
// and the corpus replay test (make test) both call these.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace inkpassfuzz {

using TargetFunction = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name; // also the corpus folder, fuzz/corpus/<name>
    TargetFunction run;
};

/// A scene file, loaded and run for a frame; the same bytes as a template, instantiated.
int sceneDocument(const std::uint8_t* data, std::size_t size);
/// The level catalogue Datas/levels.json, read both ways.
int levelCatalogue(const std::uint8_t* data, std::size_t size);
/// An --sdk-settings file.
int sdkSettings(const std::uint8_t* data, std::size_t size);
/// A --script file of timed input.
int inputScript(const std::uint8_t* data, std::size_t size);
/// The stored progress: the int lists and the level as the store hands them to the game.
int storedProgress(const std::uint8_t* data, std::size_t size);
/// A picture file, loaded through the resources.
int picture(const std::uint8_t* data, std::size_t size);
/// A sound file (WAV, or Ogg when it starts like one), loaded through the resources.
int sound(const std::uint8_t* data, std::size_t size);

[[nodiscard]] const std::vector<Target>& targets();

} // namespace inkpassfuzz
