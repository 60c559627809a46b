#pragma once

#include "platform/core/debug_log.h"

#include <string>

namespace platform {

/// Where the platform log's lines are shown: stderr on desktop (warnings and errors marked),
/// the browser's console in the page, each severity at its own level there.
void writeLogConsole(LogSeverity severity, const std::string& text);

} // namespace platform
