#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// Playing time of a sound file without a mixer (silent mode): WAV through SDL's decoder,
/// Ogg Vorbis from its headers (sample rate) and last page (sample count). Nullopt when the
/// file is missing or not a sound of that kind.
std::optional<double> wavLength(const std::filesystem::path& file);
std::optional<double> oggVorbisLength(std::string_view bytes);

} // namespace platform
