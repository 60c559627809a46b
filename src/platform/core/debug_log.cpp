#include "platform/core/debug_log.h"

#include "platform/core/object.h"
#include "platform/core/trace.h"

#include <cstdio>
#include <map>

namespace platform {
namespace {

struct LogState {
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    bool quiet = false;
};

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
    if (context != nullptr) {
        text += " (" + context->name() + ")";
    }
    auto& s = state();
    if (!s.quiet) {
        const char* prefix = severity == LogSeverity::Info      ? ""
                             : severity == LogSeverity::Warning ? "warning: "
                                                                : "error: ";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    if (Trace::enabled()) {
        Trace::Fields fields;
        fields["sev"] = severity == LogSeverity::Exception ? "error" : severityName(severity);
        fields["text"] = text;
        Trace::write("log", fields);
    }
    // Copy: a listener may remove itself (a LogCapture going out of scope inside a callback).
    const auto listeners = s.listeners;
    for (const auto& [id, listener] : listeners) {
        listener(severity, text);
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
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

int Debug::addListener(Listener listener) {
    auto& s = state();
    const int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Debug::removeListener(int id) {
    state().listeners.erase(id);
}

void Debug::setQuiet(bool quiet) {
    state().quiet = quiet;
}

LogCapture::LogCapture()
    : m_id(Debug::addListener([this](LogSeverity severity, const std::string& text) {
          m_lines.push_back({severity, text});
      })) {}

LogCapture::~LogCapture() {
    Debug::removeListener(m_id);
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::count(LogSeverity severity) const {
    int n = 0;
    for (const auto& line : m_lines) {
        n += line.severity == severity ? 1 : 0;
    }
    return n;
}

} // namespace platform
