#pragma once

#include <optional>

namespace platform {

/// Seconds since the OS started this process, from the start time the kernel records for it.
/// Linux keeps that time in clock ticks (10 ms on most systems), rounded down, so the figure
/// can be up to one tick high. Nothing where the OS does not say (non-Linux, the browser).
[[nodiscard]] std::optional<double> secondsSinceProcessStart();

/// The length of one of those ticks in seconds (0 where there is no such time).
[[nodiscard]] double processStartTick();

/// Resident memory of this process in bytes (0 where the OS does not say).
[[nodiscard]] long long residentBytes();

/// Seconds since the program's own code first ran (static initialisation, after the dynamic
/// loader and the libraries' constructors).
[[nodiscard]] double secondsSinceProgramStart();

} // namespace platform
