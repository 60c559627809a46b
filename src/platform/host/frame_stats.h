#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace platform {

/// Timings as JSON lines. The first line is the start, written when the first frame has been
/// presented: {"start": ms from the process's start as the OS records it (null where it does
/// not), "main": ms from the program's first own code, "tick": the OS's start-time resolution
/// in ms}. Then one line a frame: {"f": frame, "update": ms, "events": ms, "render": ms,
/// "total": ms, "drawn": whether the frame was rasterised (false: it showed what the last one
/// did), "rss": resident memory in MB (0 where the OS does not say)}. Update is the engine's
/// frame without the event part.
class FrameStats {
public:
    /// False (the file could not be created) leaves it closed.
    bool open(const std::string& path);
    [[nodiscard]] bool isOpen() const { return m_out.is_open(); }
    void writeStart(std::optional<double> sinceProcessStart, double sinceProgramStart,
                    double startTick);
    void write(long long frame, double updateSeconds, double eventSeconds, double renderSeconds,
               double totalSeconds, bool drawn, long long residentBytes);

private:
    std::ofstream m_out;
};

} // namespace platform
