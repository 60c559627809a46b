#include "platform/host/frame_stats.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

bool FrameStats::open(const std::string& path) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    return m_out.is_open();
}

void FrameStats::write(long long frame, double updateSeconds, double eventSeconds,
                       double renderSeconds, double totalSeconds) {
    if (!m_out.is_open()) {
        return;
    }
    const auto ms = [](double seconds) { return std::round(seconds * 1e6) / 1e3; };
    nlohmann::ordered_json line;
    line["f"] = frame;
    line["update"] = ms(updateSeconds);
    line["events"] = ms(eventSeconds);
    line["render"] = ms(renderSeconds);
    line["total"] = ms(totalSeconds);
    m_out << line.dump() << '\n';
}

} // namespace platform
