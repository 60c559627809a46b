/*
 * Frees a store's path by renaming the file, then its SQLite side files, to one shared new name.
 * The side files are touched only after the main rename has succeeded, and the first failure ends
 * the work with an empty path.
 */
#include "platform/prefs/move_aside.h"

#include "platform/core/clock.h"
#include "platform/core/debug_log.h"

#include <array>
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string utcStamp() {
    const DateTime now = Clock::utcNow();
    // A four-digit year gives 16 characters, such as 20250307T090502Z, plus the terminator.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d%02d%02dT%02d%02d%02dZ", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    return text.data();
}

// Looks at a link itself, so a dangling one counts as taken, as does a path whose status cannot be
// read.
bool taken(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

} // namespace

std::string corruptSuffix() {
    return ".corrupt-" + utcStamp();
}

fs::path moveAside(const fs::path& file) {
    const std::string base = file.string() + corruptSuffix();
    fs::path target = base;
    // Two moves within one second share a stamp: the second gets "-2", the third "-3".
    for (int n = 2; taken(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        Debug::logError("prefs: cannot move " + file.string() + " aside to " + target.string() +
                        ": " + error.message());
        return {};
    }
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = file.string() + side;
        if (taken(from)) {
            fs::rename(from, target.string() + side, error);
            if (error) {
                // A stale WAL left beside a fresh store would be replayed into it: report
                // failure so that no fresh store is started here.
                Debug::logError("prefs: cannot move " + from.string() +
                                " aside: " + error.message());
                return {};
            }
        }
    }
    return target;
}

} // namespace platform
