#include "platform/core/log_console.h"

#include <emscripten.h>

namespace platform {
namespace {

// stderr would make every line a console warning.
// clang-format off
EM_JS(void, consoleLine, (int level, const char* text), {
    const line = UTF8ToString(text);
    if (level === 2) {
        console.error(line);
    } else if (level === 1) {
        console.warn(line);
    } else {
        console.info(line);
    }
});
// clang-format on

} // namespace

void writeLogConsole(LogSeverity severity, const std::string& text) {
    const int level = severity == LogSeverity::Info ? 0 : severity == LogSeverity::Warning ? 1 : 2;
    consoleLine(level, text.c_str());
}

} // namespace platform
