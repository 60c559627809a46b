#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// A loaded sound (WAV or OGG), decoded for the mixer when one is open. Assets are shared:
/// the resource cache and every source that plays a clip hold it through a shared_ptr.
class AudioClip {
public:
    /// Loads `resourcePath` (e.g. "Sounds/right", no extension) from the asset root, trying
    /// .wav then .ogg. Null, with one warning naming the path, when there is no such sound.
    [[nodiscard]] static std::shared_ptr<AudioClip> load(const std::string& resourcePath);
    /// Loads one file; `resourcePath` is the name the clip is known by (traces, logs).
    [[nodiscard]] static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file,
                                                             std::string resourcePath);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& resourcePath() const { return m_resourcePath; }
    /// Playing time in seconds, known whether or not a mixer is open.
    [[nodiscard]] double length() const { return m_length; }
    /// True when the clip holds samples the open mixer can play.
    [[nodiscard]] bool hasSamples() const { return m_samples != nullptr; }

    struct Samples; // the mixer's decoded chunk, private to the audio module
    [[nodiscard]] Samples* samples() const { return m_samples.get(); }

private:
    AudioClip(std::string resourcePath, double length, std::unique_ptr<Samples> samples);

    std::string m_resourcePath;
    double m_length = 0.0;
    std::unique_ptr<Samples> m_samples;
};

} // namespace platform
