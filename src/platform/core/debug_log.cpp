/*
 * Builds one line of text per log call and passes it to the console, then the trace when enabled,
 * then the listeners. The severity calls and the formatted one all funnel into `emit`;
 * `Debug::console` goes around it, so its messages reach no listener. One shared state holds the
 * listeners and the flags. `LogCapture` is itself a listener that stores what it hears.
 */
#include "platform/core/debug_log.h"

#include "platform/core/log_console.h"

#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

struct LogState {
    Signal<LogSeverity, const std::string&> listeners;
    bool notifying = false; // a line logged by a listener (its own exception) goes no further
    bool quiet = false;
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* severityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Info:
        return "info";
    case LogSeverity::Warning:
        return "warning";
    case LogSeverity::Error:
        return "error";
    case LogSeverity::Exception:
        return "exception";
    }
    return "info";
}

void emit(LogSeverity severity, std::string_view message, const Object* context) {
    std::string text(message);
    // Every output gets the name too: "low fuel" about an object named "Car" becomes "low fuel
    // (Car)".
    if (context != nullptr) {
        text += " (" + context->name() + ")";
    }
    auto& s = state();
    if (!s.quiet) {
        writeLogConsole(severity, text);
    }
    if (Trace::enabled()) {
        Trace::Fields fields;
        // The trace folds exceptions into "error"; listeners still receive `Exception`.
        fields["sev"] = severity == LogSeverity::Exception ? "error" : severityName(severity);
        fields["text"] = text;
        Trace::write("log", fields);
    }
    // A line logged from inside a listener still reaches the console and trace but skips this
    // block, which would otherwise recurse without end.
    if (!s.notifying) {
        s.notifying = true;
        s.listeners.emit(nullptr, severity, text);
        s.notifying = false;
    }
}

} // namespace

void Debug::log(std::string_view message, const Object* context) {
    emit(LogSeverity::Info, message, context);
}

void Debug::logWarning(std::string_view message, const Object* context) {
    emit(LogSeverity::Warning, message, context);
}

void Debug::logError(std::string_view message, const Object* context) {
    emit(LogSeverity::Error, message, context);
}

void Debug::logException(const std::exception& error, const Object* context) {
    emit(LogSeverity::Exception, std::string("exception: ") + error.what(), context);
}

std::string Debug::format(std::string_view format, std::initializer_list<std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only a single digit between braces counts. With the one argument "3", "{0} of {1}" gives
        // "3 of {1}": an index past the arguments stays as written. Inserted text is not scanned
        // again.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            format[i + 1] >= '0' && format[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(format[i + 1] - '0');
            if (index < args.size()) {
                out += *(args.begin() + index);
                i += 2;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

void Debug::logFormat(std::string_view fmt, std::initializer_list<std::string> args,
                      const Object* context) {
    emit(LogSeverity::Info, format(fmt, args), context);
}

void Debug::console(std::string_view message) {
    if (!state().quiet) {
        writeLogConsole(LogSeverity::Info, std::string(message));
    }
}

Connection Debug::addListener(Listener listener) {
    return state().listeners.connect(std::move(listener));
}

void Debug::setQuiet(bool quiet) {
    state().quiet = quiet;
}

// The callback holds `this`, hence no copying. `m_lines` is declared before `m_connection`, so it
// exists before the listener is connected and is destroyed after the connection.
LogCapture::LogCapture()
    : m_connection(Debug::addListener([this](LogSeverity severity, const std::string& text) {
          m_lines.push_back({severity, text});
      })) {}

LogCapture::~LogCapture() = default;

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Matches the exact severity: a logged exception does not count as an `Error`.
int LogCapture::count(LogSeverity severity) const {
    int n = 0;
    for (const auto& line : m_lines) {
        n += line.severity == severity ? 1 : 0;
    }
    return n;
}

} // namespace platform
