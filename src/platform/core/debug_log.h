#pragma once

#include "platform/core/connection.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogSeverity { Info, Warning, Error, Exception };

/// The platform log: stderr on desktop (rich-text markup kept as text) and the trace as `log`
/// lines. `context` names the object a line is about; it is only read during the call.
class Debug {
public:
    using Listener = std::function<void(LogSeverity, const std::string&)>;

    static void log(std::string_view message, const Object* context = nullptr);
    static void logWarning(std::string_view message, const Object* context = nullptr);
    static void logError(std::string_view message, const Object* context = nullptr);
    static void logException(const std::exception& error, const Object* context = nullptr);
    /// Composite formatting: "{0}" … "{9}" are replaced by the arguments in order.
    static void logFormat(std::string_view format, std::initializer_list<std::string> args,
                          const Object* context = nullptr);
    static std::string format(std::string_view format, std::initializer_list<std::string> args);

    /// The plain debug console of development builds (stderr, no trace line).
    static void console(std::string_view message);

    /// Adds an observer of every line (tests, the host) until the connection is released.
    static Connection addListener(Listener listener);
    /// Silences stderr (the trace and listeners still get every line).
    static void setQuiet(bool quiet);
};

/// Collects log lines while alive; tests use it to assert what was logged.
class LogCapture {
public:
    struct Line {
        LogSeverity severity;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& lines() const { return m_lines; }
    [[nodiscard]] bool contains(std::string_view fragment) const;
    [[nodiscard]] int count(LogSeverity severity) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Connection m_connection;
};

} // namespace platform
