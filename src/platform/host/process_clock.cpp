/*
 * Measures how long the process and the program have been running and how much memory is resident.
 * On Linux the process age comes from /proc and the boot clock; elsewhere it is empty, and the
 * tick and memory figures are 0.
 */
#include "platform/host/process_clock.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <ctime>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Set during static initialization, so it does not include the time the system spent before that.
const auto kProgramStart = std::chrono::steady_clock::now();

#if defined(__linux__)
/// Field 22 of /proc/self/stat: the start time in clock ticks since boot. The command name
/// (field 2) may hold spaces and parentheses, so counting starts after its last ')'.
std::optional<long long> startTicks() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return std::nullopt;
    }
    std::size_t at = line.rfind(')');
    if (at == std::string::npos) {
        return std::nullopt;
    }
    ++at;
    for (int field = 3; field < 22; ++field) { // skip fields 3 to 21
        // Each pass skips the blanks and then one field, so after 19 passes at stands just before
        // field 22, whose leading space strtoll ignores.
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : line.find(' ', at);
        if (at == std::string::npos) {
            return std::nullopt;
        }
    }
    char* end = nullptr;
    const long long ticks = std::strtoll(line.c_str() + at, &end, 10);
    if (end == line.c_str() + at || ticks < 0) {
        return std::nullopt;
    }
    return ticks;
}
#endif

} // namespace

std::optional<double> secondsSinceProcessStart() {
#if defined(__linux__)
    const auto ticks = startTicks();
    const double tick = processStartTick();
    timespec now{};
    if (!ticks || tick <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    const double sinceBoot =
        static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // Both times count from boot, so they can be subtracted: 5000 ticks of 0.01 s make 50 s, and
    // at 50.25 s since boot the result is 0.25.
    return sinceBoot - static_cast<double>(*ticks) * tick;
#else
    return std::nullopt;
#endif
}

double processStartTick() {
#if defined(__linux__)
    const long perSecond = sysconf(_SC_CLK_TCK);
    // With 100 ticks a second this is 0.01 s, the finest step secondsSinceProcessStart can
    // resolve.
    return perSecond > 0 ? 1.0 / static_cast<double>(perSecond) : 0.0;
#else
    return 0.0;
#endif
}

long long residentBytes() {
#if defined(__linux__)
    // statm: total and resident size in pages.
    std::ifstream in("/proc/self/statm");
    long long total = 0;
    long long resident = 0;
    if (!(in >> total >> resident)) {
        return 0;
    }
    // Pages become bytes: 1000 pages of 4096 bytes are 4096000.
    return resident * sysconf(_SC_PAGESIZE);
#else
    return 0;
#endif
}

double secondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}

} // namespace platform
