#pragma once

#include <fstream>
#include <string>

namespace platform {

/// Per-frame timings as JSON lines: {"f": frame, "update": ms, "events": ms, "render": ms,
/// "total": ms}. Update is the engine's frame without the event part.
class FrameStats {
public:
    /// False (the file could not be created) leaves it closed.
    bool open(const std::string& path);
    [[nodiscard]] bool isOpen() const { return m_out.is_open(); }
    void write(long long frame, double updateSeconds, double eventSeconds, double renderSeconds,
               double totalSeconds);

private:
    std::ofstream m_out;
};

} // namespace platform
