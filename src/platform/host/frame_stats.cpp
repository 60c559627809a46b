/*
 * Writes timings to a file as one compact JSON object per line, with seconds turned into
 * milliseconds. Until open succeeds, both writers return at once, so callers need not check first.
 */
#include "platform/host/frame_stats.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

namespace {

double ms(double seconds) {
    // Rounds to whole microseconds first: 0.0166667 s becomes 16667, then 16.667 ms.
    return std::round(seconds * 1e6) / 1e3;
}

} // namespace

bool FrameStats::open(const std::string& path) {
    // Replaces the file of an earlier run.
    m_out.open(path, std::ios::binary | std::ios::trunc);
    return m_out.is_open();
}

void FrameStats::writeStart(std::optional<double> sinceProcessStart, double sinceProgramStart,
                            double startTick) {
    if (!m_out.is_open()) {
        return;
    }
    // The ordered type keeps keys in the order they are added.
    nlohmann::ordered_json line;
    line["start"] = sinceProcessStart ? nlohmann::ordered_json(ms(*sinceProcessStart)) : nullptr;
    line["main"] = ms(sinceProgramStart);
    line["tick"] = ms(startTick);
    m_out << line.dump() << '\n';
}

void FrameStats::write(long long frame, double updateSeconds, double eventSeconds,
                       double renderSeconds, double totalSeconds, bool drawn,
                       long long residentBytes) {
    if (!m_out.is_open()) {
        return;
    }
    nlohmann::ordered_json line;
    line["f"] = frame;
    line["update"] = ms(updateSeconds);
    line["events"] = ms(eventSeconds);
    line["render"] = ms(renderSeconds);
    line["total"] = ms(totalSeconds);
    line["drawn"] = drawn;
    // One decimal: 1630000 bytes are about 1.554 MB, written as 1.6.
    line["rss"] = std::round(static_cast<double>(residentBytes) / (1024.0 * 1024.0) * 10.0) / 10.0;
    m_out << line.dump() << '\n';
}

} // namespace platform
