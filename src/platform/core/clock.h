#pragma once

#include <cstdint>
#include <optional>

namespace platform {

/// A calendar date and time of day, as the game shows and compares it.
struct DateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// Wall-clock time. Tests fix it with `setFixed`; everything that reads the time of day goes
/// through here so that a test can set it.
class Clock {
public:
    /// Milliseconds since 1970-01-01 00:00:00 UTC.
    [[nodiscard]] static std::int64_t unixMillis();
    [[nodiscard]] static DateTime utcNow();
    [[nodiscard]] static DateTime localNow();

    /// Freezes the clock at `unixMillis`, with local time `utcOffsetMinutes` ahead of UTC.
    static void setFixed(std::int64_t unixMillis, int utcOffsetMinutes = 0);
    /// Moves a fixed clock on (no effect on the system clock).
    static void advance(std::int64_t millis);
    static void useSystemClock();

    /// Breaks milliseconds since the epoch into a UTC calendar date.
    [[nodiscard]] static DateTime fromUnixMillis(std::int64_t unixMillis);
    /// The inverse: a calendar date read as UTC, in milliseconds since the epoch.
    [[nodiscard]] static std::int64_t toUnixMillis(const DateTime& time);
    /// A clock for durations: milliseconds from an arbitrary start that never go back, whatever
    /// the wall clock does (stepped back a day, a change of time zone or of summer time). A
    /// fixed clock starts it at the first fixed time and moves it with `advance`; setting a
    /// fixed clock again is a step of the wall clock, which this does not follow.
    [[nodiscard]] static std::int64_t steadyMillis();
    /// `to - from` in seconds (both read the same way, so local times subtract correctly).
    [[nodiscard]] static double secondsBetween(const DateTime& from, const DateTime& to);
};

} // namespace platform
