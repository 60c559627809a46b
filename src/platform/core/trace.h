#pragma once

#include "platform/core/connection.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// The black-box record of what the game did: one JSON object a line with `f` (frame), `t`
/// (game seconds) and `kind`, then the caller's fields in insertion order. Off until the host
/// opens a file or something observes it; while off, `write` costs one branch, so callers may
/// build fields lazily behind `enabled()`.
class Trace {
public:
    using Fields = nlohmann::ordered_json;

    /// Opens (truncates) the trace file. Returns false and logs when it cannot be written.
    static bool open(const std::string& path);
    static void close();
    [[nodiscard]] static bool enabled();

    /// Appends one line. `fields` must be a JSON object (or null for none).
    static void write(std::string_view kind, const Fields& fields = Fields::object());

    /// Where the frame number and time of each line come from; the engine sets it every frame.
    static void setFrame(long long frame, double time);

    /// Observes every line in process (the host's bots read the `level` and `msg` lines this
    /// way) until the connection is released; while any observer exists, lines are built even
    /// with no file open.
    static Connection addObserver(std::function<void(const Fields& line)> observer);
};

} // namespace platform
