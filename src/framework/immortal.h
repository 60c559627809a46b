#pragma once

namespace inkpass {

/// Class-level storage that is never destroyed at exit. Singletons live in it: a singleton's
/// teardown at exit could otherwise run after the services it calls (the log, the message
/// table) were already gone; a singleton that was never closed simply ends with the process.
/// What it holds stays reachable, so leak checkers are quiet.
template <class T> class Immortal {
public:
    constexpr Immortal() : m_value() {}
    constexpr ~Immortal() {} // NOLINT(modernize-use-equals-default): must not destroy m_value
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    [[nodiscard]] constexpr T& get() { return m_value; }
    [[nodiscard]] constexpr const T& get() const { return m_value; }

private:
    union {
        T m_value;
    };
};

} // namespace inkpass
