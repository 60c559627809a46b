/*
 * Turns the words after the program name into HostOptions and builds the --help text. Both jobs
 * read one table of built-in options beside the list the game adds. Parsing goes left to right:
 * each argument is split into name and value, looked up in both lists, then handed to the game's
 * `apply` or to applyBuiltin, and the first error text ends the parse. Values are written as they
 * are read, so after an error the options before it have already been applied.
 */
#include "platform/host/host_options.h"

#include "platform/core/screen_layout.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace platform {

namespace {

// One row of the built-in table. parseHostOptions uses `valueName` to decide whether the option
// takes a value; hostUsage prints it after the name.
struct Builtin {
    const char* name;
    const char* valueName; // null: a flag
    const char* help;
    OptionGroup group;
};

// Rows print in this order within their group. A new row also needs a branch in applyBuiltin: a
// name found here but matched by no branch there is accepted and changes nothing. Defaults and
// limits in the texts are plain words, to be kept in step with the constants by hand.
constexpr Builtin kBuiltins[] = {
    {"--window", "WxH", "window size in pixels (default 540x960, 320x320 to 4096x4096)",
     OptionGroup::Playing},
    {"--scene", "PATH", "scene to load (default Scenes/Game, else Scenes/Sample)",
     OptionGroup::Playing},
    {"--safe-area", "T,R,B,L", "pixels a notch takes off the top, right, bottom and left edge",
     OptionGroup::Playing},
    {"--data-dir", "DIR", "where preferences and analytics files live (default below)",
     OptionGroup::Playing},
    {"--assets", "DIR", "asset root (default: the build's assets)", OptionGroup::Playing},
    {"--headless", nullptr, "no window, no audio device; render offscreen", OptionGroup::Runs},
    {"--frames", "N", "quit after N frames", OptionGroup::Runs},
    {"--fixed-dt", "S", "every frame lasts S seconds of game time", OptionGroup::Runs},
    {"--script", "FILE", "play timed input from JSON lines (see README)", OptionGroup::Runs},
    {"--trace", "FILE", "write JSON lines of what the game did", OptionGroup::Records},
    {"--stats", "FILE", "write per-frame timings as JSON lines", OptionGroup::Records},
    {"--screenshot", "FILE", "write the last frame as PNG", OptionGroup::Records},
    {"--help", nullptr, "show this text", OptionGroup::Records},
};

constexpr const char* kHelpOption = "--help";

// A base-10 integer that fills the whole text, or nothing: "12" gives 12, while "12x" stops at the
// x and "1.5" at the point, so both are refused. Negative numbers pass, so callers check the
// range.
std::optional<long long> wholeNumber(const std::string& text) {
    // strtoll reads an empty text as 0 with `end` on the terminator, which would pass the test
    // below.
    if (text.empty()) {
        return std::nullopt;
    }
    // strtoll sets errno when the value does not fit but leaves it alone on success, so an older
    // error would be mistaken for one from this call.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return value;
}

std::optional<double> number(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" to the end of the text; isfinite turns them away, so
    // callers can compare with plain < and >.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// Applies a built-in option; an error text, or "".
std::string applyBuiltin(const std::string& name, const std::string& value, HostOptions& o) {
    // 4096 x 4096 is 64 MB a frame buffer and past any phone; 16384 x 16384 took 2 GB and a
    // minute for five headless frames.
    constexpr long long kMaxSide = kLargestScreenSide;
    // Each branch checks its value in full before it writes to `o`, so a refused value leaves the
    // earlier one in place.
    if (name == "--data-dir") {
        o.dataDir = value;
    } else if (name == "--assets") {
        o.assets = value;
    } else if (name == "--window") {
        // "540x960" splits at index 3 into "540" and "960". With no x both sides are nothing, and
        // "540x" leaves an empty height, which wholeNumber refuses.
        const auto x = value.find('x');
        const auto w = x == std::string::npos ? std::nullopt : wholeNumber(value.substr(0, x));
        const auto h = x == std::string::npos ? std::nullopt : wholeNumber(value.substr(x + 1));
        if (!w || !h || *w < 1 || *h < 1) {
            return "--window wants WIDTHxHEIGHT in pixels, e.g. 540x960 (got \"" + value + "\")";
        }
        if (*w < kSmallestScreenSide || *h < kSmallestScreenSide) {
            // Below this the play column's buttons shrink past a finger's width.
            return "--window is at least " + std::to_string(kSmallestScreenSide) + "x" +
                   std::to_string(kSmallestScreenSide) + " pixels (got \"" + value + "\")";
        }
        if (*w > kMaxSide || *h > kMaxSide) {
            return "--window is at most " + std::to_string(kMaxSide) + "x" +
                   std::to_string(kMaxSide) + " pixels (got \"" + value + "\")";
        }
        o.width = static_cast<int>(*w);
        o.height = static_cast<int>(*h);
    } else if (name == "--headless") {
        o.headless = true;
    } else if (name == "--frames") {
        const auto n = wholeNumber(value);
        if (!n || *n < 1) {
            return "--frames wants a whole number >= 1 (got \"" + value + "\")";
        }
        o.frames = *n;
    } else if (name == "--fixed-dt") {
        const auto s = number(value);
        if (!s || *s <= 0 || *s > 1) {
            return "--fixed-dt wants seconds > 0 and <= 1 (got \"" + value + "\")";
        }
        o.fixedDt = static_cast<float>(*s);
    } else if (name == "--script") {
        o.script = value;
    } else if (name == "--trace") {
        o.trace = value;
    } else if (name == "--stats") {
        o.stats = value;
    } else if (name == "--screenshot") {
        o.screenshot = value;
    } else if (name == "--scene") {
        o.scene = value;
    } else if (name == "--safe-area") {
        int edges[4] = {};
        std::istringstream parts(value);
        std::string part;
        // Parts read so far, or -1 once one is bad or a fifth turns up. "80,0,40,0" ends at 4;
        // "80,0,40" ends at 3 and is refused below.
        int count = 0;
        while (std::getline(parts, part, ',')) {
            const auto n = wholeNumber(part);
            if (count == 4 || !n || *n < 0 || *n > kMaxSide) {
                count = -1;
                break;
            }
            edges[count++] = static_cast<int>(*n);
        }
        if (count != 4) {
            return "--safe-area wants four pixel counts TOP,RIGHT,BOTTOM,LEFT, e.g. 80,0,40,0 "
                   "(got \"" +
                   value + "\")";
        }
        o.safeAreaInsets = {edges[0], edges[1], edges[2], edges[3]};
    } else if (name == "--help") {
        o.help = true;
    }
    return {};
}

} // namespace

std::optional<std::string> parseHostOptions(const std::vector<std::string>& args,
                                            HostOptions& options,
                                            const std::vector<HostOption>& extra) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first = splits, and only after a leading --: "--trace=a=b" gives the name
        // "--trace" and the value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const Builtin* builtin = nullptr;
        for (const Builtin& b : kBuiltins) {
            if (name == b.name) {
                builtin = &b;
            }
        }
        // A game option wins over a built-in of the same name, and applyBuiltin is then not
        // called. Within `extra` the last match counts, as the loop does not stop at the first.
        const HostOption* added = nullptr;
        for (const HostOption& option : extra) {
            if (name == option.name) {
                added = &option;
            }
        }
        if (builtin == nullptr && added == nullptr) {
            return "unknown option \"" + args[i] + "\" (see --help)";
        }
        const bool takesValue =
            added != nullptr ? !added->valueName.empty() : builtin->valueName != nullptr;
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "--trace --stats" sets the
                // trace name to "--stats".
                value = args[++i];
            } else {
                return name + " needs a value";
            }
            // An empty text in HostOptions means the option was not given, so "--trace=" may not
            // set one.
            if (value.empty()) {
                return name + " needs a value";
            }
        } else if (inlineValue) {
            return name + " takes no value";
        }
        std::string error;
        if (added != nullptr) {
            error = added->apply ? added->apply(value) : std::string();
        } else {
            error = applyBuiltin(name, value, options);
        }
        if (!error.empty()) {
            return error;
        }
    }
    return std::nullopt;
}

std::string hostUsage(const std::vector<HostOption>& extra, const UsageNotes& notes) {
    std::ostringstream out;
    out << "usage: inkpass [options]\n";
    const auto line = [&out](const std::string& left, const std::string& help) {
        constexpr std::size_t kColumn = 24;
        std::string padded = "  " + left;
        // Pads to column 24 but keeps at least one space: "  --frames N" is 12 characters and gets
        // 12 more, while a left part of 24 or longer gets one.
        padded.resize(std::max(padded.size() + 1, kColumn), ' ');
        out << padded << help << "\n";
    };
    const auto option = [&line](const std::string& name, const std::string& value,
                                const std::string& help) {
        line(name + (value.empty() ? "" : " " + value), help);
    };
    // The order here is the order of the sections. An OptionGroup value missing from this list
    // would leave its options out of the text.
    const std::pair<OptionGroup, const char*> groups[] = {
        {OptionGroup::Playing, "Playing"},
        {OptionGroup::Runs, "Runs without a player"},
        {OptionGroup::Records, "What a run writes"},
    };
    for (const auto& [group, title] : groups) {
        out << "\n" << title << ":\n";
        for (const Builtin& b : kBuiltins) {
            if (b.group == group && std::string(b.name) != kHelpOption) {
                option(b.name, b.valueName != nullptr ? b.valueName : "", b.help);
            }
        }
        for (const HostOption& o : extra) {
            if (o.group == group) {
                option(o.name, o.valueName, o.help);
            }
        }
    }
    out << "\n";
    option(kHelpOption, "", "show this text");
    if (!notes.keys.empty()) {
        out << "\nKeys in the game window (a --script \"key\" line presses them too):\n";
        // The longest key name sets the column: with names of 3 and 9 characters, both are padded
        // to 11.
        std::size_t width = 0;
        for (const KeyHelp& key : notes.keys) {
            width = std::max(width, key.keys.size());
        }
        for (const KeyHelp& key : notes.keys) {
            std::string left = key.keys;
            left.resize(width + 2, ' ');
            out << "  " << left << key.help << "\n";
        }
    }
    if (!notes.dataDir.empty()) {
        out << "\nData folder (--data-dir's default): " << notes.dataDir << "\n";
    }
    out << "\nThe window is resizable: the game lays itself out again for each new size, in the "
           "frame\nthe size changes; --window only sets the size it opens at.\n";
    return out.str();
}

} // namespace platform
