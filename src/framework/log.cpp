/*
 * Builds the coloured log lines and passes them to the platform log. The public templates turn a
 * message into text and call a Write function here, which takes its module name from a channel,
 * adds the local time and sends the finished line on. Channels live in one Channels object, made
 * on first use and shared by all callers. It also holds the switch that silences the WriteD,
 * WriteDY and WriteDB writers; the info, warning and error writers do not look at it.
 */
#include "framework/log.h"

#include "platform/core/clock.h"

#include <cstdio>

namespace inkpass {

namespace {

// Pads with a zero to at least two digits: 9 gives "09" and 14 stays "14".
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// F1 to F3: bold colour markup, six blanks after the module's bar.
std::string Bold(const std::string& time, const char* tag, std::string_view color,
                 const std::string& module, const std::string& message) {
    // At 14:05:09 the message "hi" on the module Debug in white gives "14:05:09
    // |Log|<b><color=white>Debug|      hi</color></b>".
    std::string line = time + " |" + tag + "|<b><color=";
    line.append(color);
    line += "> " + module + "|      " + message + "</color></b>";
    return line;
}

// F4 and F5: colour markup only, three blanks after the module's bar.
std::string Plain(const std::string& time, const char* tag, const char* color,
                  const std::string& module, const std::string& message) {
    return time + " |" + tag + "|<color=" + color + ">" + module + "|   " + message + "</color>";
}

} // namespace

struct Log::Channels {
    // In this order, so that "Debug" is made white first and the later request for a black
    // "Debug" gets that same channel.
    Channels()
        : modDefault(&Register(Debugers, "Debug", "white")),
          modDebug(&Register(Debugers, "Debug", "black")),
          modInfo(&Register(Debugers, "Info", "green")),
          modWarn(&Register(Debugers, "Warn", "yellow")),
          modError(&Register(Debugers, "Err", "red")) {}
    // A copy would hold pointers into the map of its source, not into its own.
    Channels(const Channels&) = delete;
    Channels& operator=(const Channels&) = delete;

    bool isEnableLogOut = true;
    // Must stay declared above the pointers: members are initialised in declaration order, and
    // each pointer is set by inserting into this map.
    Registry Debugers;
    const Log* modDefault; // entries of Debugers, whose nodes never move
    const Log* modDebug;
    const Log* modInfo;
    const Log* modWarn;
    const Log* modError;
};

Log::Channels& Log::channels() {
    static Channels state;
    return state;
}

// Takes the map as a parameter because the Channels constructor calls it while channels() is still
// building its static. Going through Create at that point would enter the same initialisation
// again, which is undefined behaviour.
const Log& Log::Register(Registry& debugers, const std::string& module, const std::string& color) {
    const auto it = debugers.find(module);
    if (it != debugers.end()) {
        return it->second;
    }
    // The Log constructor is private, so the object is made here in a member and moved into its
    // map node.
    return debugers.emplace(module, Log(module, color)).first->second;
}

const Log& Log::Create(const std::string& module, const std::string& color) {
    return Register(channels().Debugers, module, color);
}

bool Log::IsEnableLogOut() {
    return channels().isEnableLogOut;
}
void Log::IsEnableLogOut(bool value) {
    channels().isEnableLogOut = value;
}

const Log& Log::modDefault() {
    return *channels().modDefault;
}
const Log& Log::modDebug() {
    return *channels().modDebug;
}
const Log& Log::modInfo() {
    return *channels().modInfo;
}
const Log& Log::modWarn() {
    return *channels().modWarn;
}
const Log& Log::modError() {
    return *channels().modError;
}

// Reads the clock once, so that hour, minute and second belong to the same moment.
std::string Log::LongTime() {
    const platform::DateTime now = platform::Clock::localNow();
    return TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

std::string Log::ShortTime() {
    const platform::DateTime now = platform::Clock::localNow();
    return TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
}

// The switch is tested before the line is built, so a silenced call reads no clock; the message
// has already been turned into text by then.
void Log::WriteD(const std::string& message) {
    if (IsEnableLogOut()) {
        const Log& channel = modDebug();
        platform::Debug::log(Bold(LongTime(), "Log", channel.color, channel.module, message));
    }
}

void Log::WriteD(const std::string& message, std::string_view color) {
    if (IsEnableLogOut()) {
        platform::Debug::log(Bold(LongTime(), "Log", color, modDebug().module, message));
    }
}

// modDefault and modDebug point to the same entry, so the line looks like that of the plain form
// and differs only in carrying a context.
void Log::WriteD(const std::string& message, const platform::Object* context) {
    if (IsEnableLogOut()) {
        const Log& channel = modDefault();
        platform::Debug::log(Bold(LongTime(), "Log", channel.color, channel.module, message),
                             context);
    }
}

void Log::WriteDY(const std::string& message) {
    if (IsEnableLogOut()) {
        platform::Debug::log(Bold(LongTime(), "Log", "yellow", modDebug().module, message));
    }
}

void Log::WriteDB(const std::string& message) {
    if (IsEnableLogOut()) {
        platform::Debug::log(Bold(LongTime(), "Log", "blue", modDebug().module, message));
    }
}

void Log::WriteI(const std::string& message) {
    const Log& channel = modInfo();
    platform::Debug::log(Bold(ShortTime(), "Log", channel.color, channel.module, message));
}

void Log::WriteIY(const std::string& message) {
    platform::Debug::log(Bold(ShortTime(), "Log", "yellow", modInfo().module, message));
}

void Log::WriteW(const std::string& message, const platform::Object* context) {
    // Tag and colour are literals here; only the module name comes from the channel.
    const std::string line = Plain(ShortTime(), "WARNING", "yellow", modWarn().module, message);
    if (context != nullptr) {
        platform::Debug::logWarning(line, context);
    } else {
        platform::Debug::logError(line);
    }
}

void Log::WriteE(const std::string& message, const platform::Object* context) {
    platform::Debug::logError(Plain(ShortTime(), "ERROR", "red", modError().module, message),
                              context);
}

} // namespace inkpass
