/*
 * Formats one log line with its severity prefix and writes it to stderr.
 */
#include "platform/core/log_console.h"

#include <cstdio>

namespace platform {

void writeLogConsole(LogSeverity severity, const std::string& text) {
    const char* prefix = severity == LogSeverity::Info      ? ""
                         : severity == LogSeverity::Warning ? "warning: "
                                                            : "error: ";
    // The text is an argument, not the format, so "50%" prints unchanged.
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

} // namespace platform
