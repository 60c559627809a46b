/*
 * Turns JSON text into an SdkSettings and keeps the settings in force. The table kFields ties each
 * dotted path to a check and an assignment; fromJson runs it over the parsed document, and one
 * refused value rejects the whole text. load reads a single file, while loadOverDefault merges a
 * file over the shipped one before the same step. Failures are logged where they occur and come
 * back as an empty optional. The settings in force sit behind a mutex, filled on first use by
 * current() or replaced by useFile and setCurrent.
 */
#include "platform/sdk/sdk_settings.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::json;

// Takes letters of one case only: with length 4 and `upper` false, "00af" passes, while "00AF" and
// "0af" do not.
bool isHex(std::string_view value, std::size_t length, bool upper) {
    return value.size() == length && std::all_of(value.begin(), value.end(), [&](char c) {
               return (c >= '0' && c <= '9') ||
                      (upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f'));
           });
}

// Empty ids are allowed everywhere: they mean "not configured".
bool lowerHex14(const Json& v) {
    // The type test must come first, because get_ref throws on a value that is not a string.
    return v.is_string() && (v.get_ref<const std::string&>().empty() ||
                             isHex(v.get_ref<const std::string&>(), 14, false));
}
bool lowerHex32(const Json& v) {
    return v.is_string() && (v.get_ref<const std::string&>().empty() ||
                             isHex(v.get_ref<const std::string&>(), 32, false));
}
bool upperHex32(const Json& v) {
    return v.is_string() && (v.get_ref<const std::string&>().empty() ||
                             isHex(v.get_ref<const std::string&>(), 32, true));
}
// A channel name is a word or two; a longer text would be copied into every report.
constexpr std::size_t kMaxTextLength = 64;
// Counts bytes, not characters: 64 ASCII letters fit, but only 32 letters that take two bytes each
// in UTF-8.
bool shortText(const Json& v) {
    return v.is_string() && v.get_ref<const std::string&>().size() <= kMaxTextLength;
}
// Whole numbers count as numbers too, so 3 and 3.0 are both accepted, as are both ends of the
// range.
bool seconds(const Json& v) {
    return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 3600.0;
}
bool chance(const Json& v) {
    return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
}
// The JSON library marks only whole numbers without a minus sign as unsigned, so -1 and 1.0 are
// refused. The value is read as 64 bits before the range test: read as 32 bits, 4294967296 would
// wrap to 0 and pass.
bool seed(const Json& v) {
    return v.is_number_unsigned() && v.get<std::uint64_t>() <= 0xFFFFFFFFULL;
}
bool flag(const Json& v) {
    return v.is_boolean();
}
bool failure(const Json& v) {
    return v.is_string() && adFailureFromName(v.get_ref<const std::string&>()).has_value();
}

// Accepts one known name or a list of them. The empty list needs its own test, since all_of is
// true for it.
bool outcomes(const Json& v) {
    const auto named = [](const Json& item) {
        return item.is_string() &&
               purchaseOutcomeFromName(item.get_ref<const std::string&>()).has_value();
    };
    return named(v) || (v.is_array() && !v.empty() && std::all_of(v.begin(), v.end(), named));
}
// Unlike the ids above, an empty product id is refused. shortText runs first and so proves the
// value a string before get_ref reads it.
bool productId(const Json& v) {
    return shortText(v) && !v.get_ref<const std::string&>().empty();
}
constexpr std::size_t kMaxPathLength = 4096;
bool path(const Json& v) {
    return v.is_string() && v.get_ref<const std::string&>().size() <= kMaxPathLength;
}

std::vector<PurchaseOutcome> outcomesOf(const Json& v) {
    std::vector<PurchaseOutcome> list;
    // A lone name is wrapped in a list, so "failed" and ["failed"] give the same single entry.
    // Values arrive here after `outcomes` accepted them, so each name is known and the fallback is
    // not used.
    for (const Json& item : v.is_array() ? v : Json::array({v})) {
        list.push_back(purchaseOutcomeFromName(item.get_ref<const std::string&>())
                           .value_or(PurchaseOutcome::Purchased));
    }
    return list;
}

std::string text(const Json& v) {
    return v.get<std::string>();
}
AdFailure failureOf(const Json& v) {
    return adFailureFromName(v.get_ref<const std::string&>()).value_or(AdFailure::None);
}

// One setting: its place in the document, the wording for its error, its check and its assignment.
// fromJson calls `assign` only on a node that `accepts` passed, and the assignments rely on that,
// since reading a value as the wrong type throws. Both are plain function pointers, so the lambdas
// in the table cannot capture anything.
struct Field {
    const char* path; // dotted
    // Completes the error text after "must be", so it has to change together with `accepts`.
    const char* expected;
    bool (*accepts)(const Json&);
    void (*assign)(SdkSettings&, const Json&);
};

constexpr const char* kHex14 = "14 lowercase hex characters";
constexpr const char* kHex32 = "32 lowercase hex characters";
constexpr const char* kOutcomes =
    "one of \"purchased\", \"cancelled\", \"failed\", \"pending\", \"never_answers\", or a "
    "list of them";
constexpr const char* kFailures =
    "one of \"none\", \"no_fill\", \"load_error\", \"play_error\", \"never_answers\"";

// Serves both as the reader's list and as the list of known keys: a path added here is read by
// fromJson and is no longer reported as unknown. The order decides which error is logged when
// several values are wrong, because reading stops at the first.
const Field kFields[] = {
    {"ads.appId", kHex14, lowerHex14, [](SdkSettings& s, const Json& v) { s.ads.appId = text(v); }},
    {"ads.appKey", kHex32, lowerHex32,
     [](SdkSettings& s, const Json& v) { s.ads.appKey = text(v); }},
    {"ads.placements.banner", kHex14, lowerHex14,
     [](SdkSettings& s, const Json& v) { s.ads.bannerPlacementId = text(v); }},
    {"ads.placements.interstitial", kHex14, lowerHex14,
     [](SdkSettings& s, const Json& v) { s.ads.interstitialPlacementId = text(v); }},
    {"ads.placements.rewardedVideo", kHex14, lowerHex14,
     [](SdkSettings& s, const Json& v) { s.ads.rewardedVideoPlacementId = text(v); }},
    {"ads.scenarios.interstitial", kHex14, lowerHex14,
     [](SdkSettings& s, const Json& v) { s.ads.interstitialScenarioId = text(v); }},
    {"ads.scenarios.rewardedVideo", kHex14, lowerHex14,
     [](SdkSettings& s, const Json& v) { s.ads.rewardedVideoScenarioId = text(v); }},
    {"analytics.gameAnalyticsAppId", "32 uppercase hex characters", upperHex32,
     [](SdkSettings& s, const Json& v) { s.analytics.gameAnalyticsAppId = text(v); }},
    {"analytics.installTrackingAppKey", kHex32, lowerHex32,
     [](SdkSettings& s, const Json& v) { s.analytics.installTrackingAppKey = text(v); }},
    {"analytics.installTrackingChannelId", "a string of at most 64 bytes", shortText,
     [](SdkSettings& s, const Json& v) { s.analytics.installTrackingChannelId = text(v); }},
    {"localAdNetwork.startLatencySeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) { s.localAds.startLatencySeconds = v.get<double>(); }},
    {"localAdNetwork.loadLatencySeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) { s.localAds.loadLatencySeconds = v.get<double>(); }},
    {"localAdNetwork.fill", "a number from 0 to 1", chance,
     [](SdkSettings& s, const Json& v) { s.localAds.fill = v.get<double>(); }},
    {"localAdNetwork.seed", "a whole number from 0 to 4294967295", seed,
     [](SdkSettings& s, const Json& v) { s.localAds.seed = v.get<std::uint32_t>(); }},
    {"localAdNetwork.rewardedVideoSeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) { s.localAds.rewardedVideoSeconds = v.get<double>(); }},
    {"localAdNetwork.autoClose", "true or false", flag,
     [](SdkSettings& s, const Json& v) { s.localAds.autoClose = v.get<bool>(); }},
    {"localAdNetwork.interstitialAutoCloseSeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) {
         s.localAds.interstitialAutoCloseSeconds = v.get<double>();
     }},
    {"localAdNetwork.failures.start", "true or false", flag,
     [](SdkSettings& s, const Json& v) { s.localAds.failStart = v.get<bool>(); }},
    {"localAdNetwork.failures.banner", kFailures, failure,
     [](SdkSettings& s, const Json& v) { s.localAds.banner = failureOf(v); }},
    {"localAdNetwork.failures.interstitial", kFailures, failure,
     [](SdkSettings& s, const Json& v) { s.localAds.interstitial = failureOf(v); }},
    {"localAdNetwork.failures.rewardedVideo", kFailures, failure,
     [](SdkSettings& s, const Json& v) { s.localAds.rewardedVideo = failureOf(v); }},
    {"localStore.productId", "a string of 1 to 64 bytes", productId,
     [](SdkSettings& s, const Json& v) { s.localStore.productId = text(v); }},
    {"localStore.title", "a string of at most 64 bytes", shortText,
     [](SdkSettings& s, const Json& v) { s.localStore.title = text(v); }},
    {"localStore.priceText", "a string of at most 64 bytes", shortText,
     [](SdkSettings& s, const Json& v) { s.localStore.priceText = text(v); }},
    {"localStore.latencySeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) { s.localStore.latencySeconds = v.get<double>(); }},
    {"localStore.pendingSeconds", "seconds from 0 to 3600", seconds,
     [](SdkSettings& s, const Json& v) { s.localStore.pendingSeconds = v.get<double>(); }},
    {"localStore.outcome", kOutcomes, outcomes,
     [](SdkSettings& s, const Json& v) { s.localStore.outcomes = outcomesOf(v); }},
    {"localStore.accountFile", "a path of at most 4096 bytes", path,
     [](SdkSettings& s, const Json& v) { s.localStore.accountFile = text(v); }},
};

// "ads.placements.banner" gives "ads", "placements" and "banner"; a path without a dot gives
// itself. The parts are views into `path`, so its text must outlive them, as the literals in
// kFields do.
std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto dot = path.find('.');
        parts.push_back(path.substr(0, dot));
        if (dot == std::string_view::npos) {
            return parts;
        }
        path.remove_prefix(dot + 1);
    }
}

// True for a field's full path and for the objects that lead to it. "ads.placements" matches
// because a dot follows it in "ads.placements.banner"; "ads.place" does not, because an "m"
// follows.
bool isKnown(const std::string& path) {
    return std::any_of(std::begin(kFields), std::end(kFields), [&](const Field& f) {
        const std::string_view known = f.path;
        // Equality is tested first, so a path that reaches the index is shorter than `known` and
        // the index stays within it.
        return known == path || (known.starts_with(path) && known[path.size()] == '.');
    });
}

void collectUnknownKeys(const Json& object, const std::string& prefix,
                        std::vector<std::string>& unknown) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (!isKnown(path)) {
            // An unknown object is listed once and not entered. The recursion therefore follows
            // only paths that lead to a known field, and its depth is bounded by the table and not
            // by the file.
            unknown.push_back(path);
        } else if (it->is_object()) {
            collectUnknownKeys(*it, path, unknown);
        }
    }
}

/// One line for all the keys nobody reads, naming the first few (a file of thousands of
/// stray keys is one warning, not thousands).
void warnUnknownKeys(const Json& root, const std::string& source) {
    std::vector<std::string> unknown;
    collectUnknownKeys(root, "", unknown);
    if (unknown.empty()) {
        return;
    }
    // With 7 unknown keys, the line gives the count 7, names 5 and ends in an ellipsis.
    constexpr std::size_t kNamed = 5;
    constexpr std::size_t kNameLength = 40;
    std::string named;
    for (std::size_t i = 0; i < std::min(unknown.size(), kNamed); ++i) {
        const std::string& key = unknown[i];
        named += (i > 0 ? ", \"" : "\"") +
                 (key.size() > kNameLength ? key.substr(0, kNameLength) + "…" : key) + "\"";
    }
    if (unknown.size() > kNamed) {
        named += ", …";
    }
    Debug::logWarning("SDK settings " + source + ": " + std::to_string(unknown.size()) +
                      (unknown.size() == 1 ? " unknown key ignored: " : " unknown keys ignored: ") +
                      named);
}

/// Line and column of a byte offset, for parse errors: the parser's own message quotes the
/// text it last read, which may be part of a key.
std::string positionOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

struct Current {
    std::mutex mutex;
    // Empty means not loaded yet, which is what makes current() read the default file.
    std::optional<SdkSettings> settings;
};

Current& currentState() {
    static Current c;
    return c;
}

// The shipped file is under a kilobyte.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

} // namespace

namespace {

/// The JSON of a settings text, or null (the error logged, naming `source`).
std::optional<Json> readJson(const std::string& text, const std::string& source) {
    // Handlers are tried from top to bottom, and parse_error derives from Json::exception, so the
    // general handler has to stay last or the position would be lost.
    try {
        return parseJson(text);
    } catch (const Json::parse_error& error) {
        Debug::logError("SDK settings " + source + ": malformed JSON at " +
                        positionOf(text, error.byte));
    } catch (const JsonTooDeep& error) {
        Debug::logError("SDK settings " + source + ": " + error.what());
    } catch (const Json::exception&) {
        // The parser's message quotes the text it read; the reason is enough.
        Debug::logError("SDK settings " + source + ": a number beyond the range of a double");
    }
    return std::nullopt;
}

/// The text of a settings file, or null (the error logged, naming the file).
std::optional<std::string> readSettingsText(const std::string& path) {
    // Passed so that a path the system cannot examine gives false below instead of throwing.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        Debug::logError("SDK settings " + path + ": cannot read the file (there is none)");
        return std::nullopt;
    }
    // Turns away directories, and also pipes, where opening or reading could wait for a writer.
    if (!std::filesystem::is_regular_file(path, error)) {
        Debug::logError("SDK settings " + path + ": cannot read the file (not a regular file)");
        return std::nullopt;
    }
    std::string readError;
    auto text = readTextFile(path, kMaxFileBytes, readError);
    if (!text) {
        Debug::logError("SDK settings " + path + ": cannot read the file (it " + readError + ")");
    }
    return text;
}

// Declared ahead for parse; the definition further down is in the same unnamed namespace,
// reopened.
std::optional<SdkSettings> fromJson(const Json& root, const std::string& source);

} // namespace

// Does not look at the shipped file: what the text leaves out takes the built-in default, whereas
// loadOverDefault takes it from the shipped file first. `source` serves only to name the text in
// messages.
std::optional<SdkSettings> SdkSettings::parse(const std::string& text, const std::string& source) {
    const std::optional<Json> root = readJson(text, source);
    return root ? fromJson(*root, source) : std::nullopt;
}

namespace {

std::optional<SdkSettings> fromJson(const Json& root, const std::string& source) {
    if (!root.is_object()) {
        Debug::logError("SDK settings " + source + ": the top level must be an object");
        return std::nullopt;
    }
    // Starts from the built-in defaults and is returned only after the whole table has passed, so
    // a caller does not receive half-applied settings.
    SdkSettings settings;
    for (const auto& field : kFields) {
        const Json* node = &root;
        std::string walked;
        // Goes down one part at a time, with `walked` naming the node reached. If "ads.placements"
        // holds a number, the turn for "banner" finds that it is not an object and names
        // "ads.placements" in the error.
        for (auto part : split(field.path)) {
            if (!node->is_object()) {
                Debug::logError("SDK settings " + source + ": \"" + walked +
                                "\" must be an object");
                return std::nullopt;
            }
            if (!walked.empty()) {
                walked += '.';
            }
            walked += part;
            const auto found = node->find(std::string(part));
            if (found == node->end()) {
                node = nullptr;
                break;
            }
            node = &*found;
        }
        // Null here means the key is absent. A key present with a JSON null still reaches
        // `accepts` and is refused, since none of the checks takes null.
        if (node == nullptr) {
            continue; // left out: the default stands
        }
        if (!field.accepts(*node)) {
            Debug::logError("SDK settings " + source + ": \"" + field.path + "\" must be " +
                            field.expected);
            return std::nullopt;
        }
        field.assign(settings, *node);
    }
    // Comes after the loop, so a rejected text logs its error without a warning about stray keys
    // as well.
    warnUnknownKeys(root, source);
    return settings;
}

} // namespace

std::optional<SdkSettings> SdkSettings::load(const std::string& path) {
    const auto text = readSettingsText(path);
    return text ? parse(*text, path) : std::nullopt;
}

std::optional<SdkSettings> SdkSettings::loadOverDefault(const std::string& patchPath) {
    const auto patchText = readSettingsText(patchPath);
    if (!patchText) {
        return std::nullopt;
    }
    const std::optional<Json> patch = readJson(*patchText, patchPath);
    if (!patch) {
        return std::nullopt;
    }
    // With no shipped file, the patch is merged into an empty object and so lies directly over the
    // built-in defaults.
    Json merged = Json::object();
    const std::string shipped = defaultPath();
    std::error_code error;
    if (std::filesystem::exists(shipped, error)) {
        const auto shippedText = readSettingsText(shipped);
        std::optional<Json> base = shippedText ? readJson(*shippedText, shipped) : std::nullopt;
        // A shipped file that exists but cannot be read or parsed fails the whole load; only an
        // absent one is passed over.
        if (!base) {
            return std::nullopt;
        }
        merged = std::move(*base);
    }
    // Objects merge key by key, while other values replace the old ones whole: a shipped outcome
    // list patched with "failed" leaves just "failed". A null in the patch removes the key, which
    // brings back the built-in default. A patch that is not an object replaces everything, and
    // fromJson then rejects it.
    merged.merge_patch(*patch);
    return fromJson(merged, patchPath);
}

std::string SdkSettings::defaultPath() {
    return Application::dataPath() + "/Datas/sdk_settings.json";
}

bool SdkSettings::useFile(const std::string& path) {
    // Loaded before the lock is taken, so other threads are not held up by the file reading.
    auto loaded = loadOverDefault(path);
    const bool ok = loaded.has_value();
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    // A failed load puts the built-in defaults in force, not the settings from before, and the
    // result tells the caller. Since a value is now set, current() does not go on to read the
    // default file.
    c.settings = ok ? std::move(*loaded) : SdkSettings{};
    return ok;
}

SdkSettings SdkSettings::current() {
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    if (!c.settings) {
        // Read with the lock held, so threads that arrive together load the file once. After a
        // failure the defaults are stored, so the file is not tried again, nor its error logged
        // again, until resetCurrent empties the slot.
        auto loaded = load(defaultPath());
        c.settings = loaded ? std::move(*loaded) : SdkSettings{};
    }
    // The copy is made before the lock is released, so a setCurrent on another thread cannot
    // change it halfway.
    return *c.settings;
}

void SdkSettings::setCurrent(SdkSettings settings) {
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    c.settings = std::move(settings);
}

void SdkSettings::resetCurrent() {
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    c.settings.reset();
}

} // namespace platform
