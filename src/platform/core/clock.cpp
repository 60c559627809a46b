/*
 * Supplies wall-clock and steady time, either from the system or from fixed values held in one
 * shared state, and converts between milliseconds and calendar dates. unixMillis is the source for
 * utcNow and localNow, so fixing it fixes both. The conversions are pure integer arithmetic on
 * days and the rest of the day, and read no state.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

namespace platform {
namespace {

struct ClockState {
    std::optional<std::int64_t> fixedMillis;
    std::optional<std::int64_t> fixedSteadyMillis; // moves only with advance()
    int offsetMinutes = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// Days from the civil date algorithm (proleptic Gregorian), exact for any int64 day count.
DateTime civilFromDays(std::int64_t days, std::int64_t msOfDay) {
    // Counts from 1 March of year 0 instead of 1970. Years that start in March have their leap day
    // last, so it shifts no other month. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp
    // 10, which is 1 January 1970.
    days += 719468;
    // Division truncates towards zero, so negative days are shifted first to round down; doe then
    // stays within 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    DateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(msOfDay / 3600000);
    t.minute = static_cast<int>(msOfDay / 60000 % 60);
    t.second = static_cast<int>(msOfDay / 1000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    return t;
}

} // namespace

std::int64_t Clock::unixMillis() {
    if (state().fixedMillis) {
        return *state().fixedMillis;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::steadyMillis() {
    if (state().fixedSteadyMillis) {
        return *state().fixedSteadyMillis;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime Clock::fromUnixMillis(std::int64_t ms) {
    constexpr std::int64_t kDay = 86400000;
    std::int64_t days = ms / kDay;
    std::int64_t rest = ms % kDay;
    // Rounds down before 1970: -1 ms becomes day -1 with 86399999 ms left, 1969-12-31
    // 23:59:59.999.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    return civilFromDays(days, rest);
}

std::int64_t Clock::toUnixMillis(const DateTime& t) {
    // Days from civil (proleptic Gregorian), the inverse of civilFromDays.
    const std::int64_t y = t.year - (t.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = t.month > 2 ? t.month - 3 : t.month + 9;
    // The day is simply added, so 32 January counts as 1 February.
    const std::int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400000 + std::int64_t{t.hour} * 3600000 + std::int64_t{t.minute} * 60000 +
           std::int64_t{t.second} * 1000 + t.millisecond;
}

double Clock::secondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(toUnixMillis(to) - toUnixMillis(from)) / 1000.0;
}

DateTime Clock::utcNow() {
    return fromUnixMillis(unixMillis());
}

DateTime Clock::localNow() {
    const std::int64_t ms = unixMillis();
    // A fixed clock ignores the machine's time zone: fixed at 0 with offset 120, it reads 02:00.
    if (state().fixedMillis) {
        return fromUnixMillis(ms + std::int64_t{state().offsetMinutes} * 60000);
    }
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

void Clock::setFixed(std::int64_t ms, int utcOffsetMinutes) {
    state().fixedMillis = ms;
    state().offsetMinutes = utcOffsetMinutes;
    // Only the first fix starts the steady clock. After setFixed(1000), advance(500) and
    // setFixed(0), unixMillis gives 0 and steadyMillis still 1500.
    if (!state().fixedSteadyMillis) {
        state().fixedSteadyMillis = ms;
    }
}

void Clock::advance(std::int64_t millis) {
    // Testing one value covers both, since setFixed leaves both set and useSystemClock clears
    // both.
    if (state().fixedMillis) {
        *state().fixedMillis += millis;
        *state().fixedSteadyMillis += millis;
    }
}

void Clock::useSystemClock() {
    state().fixedMillis.reset();
    state().fixedSteadyMillis.reset();
}

} // namespace platform
