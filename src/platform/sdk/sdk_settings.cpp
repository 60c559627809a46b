#include "platform/sdk/sdk_settings.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::json;

enum class Form { Any, LowerHex14, LowerHex32, UpperHex32 };

struct StringField {
    const char* path; // dotted
    Form form;
    std::string& (*member)(SdkSettings&);
};

const std::array<StringField, 10> kStringFields = {{
    {"ads.appId", Form::LowerHex14, [](SdkSettings& s) -> std::string& { return s.ads.appId; }},
    {"ads.appKey", Form::LowerHex32, [](SdkSettings& s) -> std::string& { return s.ads.appKey; }},
    {"ads.placements.banner", Form::LowerHex14,
     [](SdkSettings& s) -> std::string& { return s.ads.bannerPlacementId; }},
    {"ads.placements.interstitial", Form::LowerHex14,
     [](SdkSettings& s) -> std::string& { return s.ads.interstitialPlacementId; }},
    {"ads.placements.rewardedVideo", Form::LowerHex14,
     [](SdkSettings& s) -> std::string& { return s.ads.rewardedVideoPlacementId; }},
    {"ads.scenarios.interstitial", Form::LowerHex14,
     [](SdkSettings& s) -> std::string& { return s.ads.interstitialScenarioId; }},
    {"ads.scenarios.rewardedVideo", Form::LowerHex14,
     [](SdkSettings& s) -> std::string& { return s.ads.rewardedVideoScenarioId; }},
    {"analytics.gameAnalyticsAppId", Form::UpperHex32,
     [](SdkSettings& s) -> std::string& { return s.analytics.gameAnalyticsAppId; }},
    {"analytics.installTrackingAppKey", Form::LowerHex32,
     [](SdkSettings& s) -> std::string& { return s.analytics.installTrackingAppKey; }},
    {"analytics.installTrackingChannelId", Form::Any,
     [](SdkSettings& s) -> std::string& { return s.analytics.installTrackingChannelId; }},
}};

bool hasForm(std::string_view value, Form form) {
    auto allOf = [&](std::size_t length, bool upper) {
        return value.size() == length && std::all_of(value.begin(), value.end(), [&](char c) {
                   return (c >= '0' && c <= '9') ||
                          (upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f'));
               });
    };
    switch (form) {
    case Form::Any:
        return true;
    case Form::LowerHex14:
        return allOf(14, false);
    case Form::LowerHex32:
        return allOf(32, false);
    case Form::UpperHex32:
        return allOf(32, true);
    }
    return false;
}

const char* describe(Form form) {
    switch (form) {
    case Form::LowerHex14:
        return "14 lowercase hex characters";
    case Form::LowerHex32:
        return "32 lowercase hex characters";
    case Form::UpperHex32:
        return "32 uppercase hex characters";
    case Form::Any:
        break;
    }
    return "a string";
}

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

bool isKnown(const std::string& path) {
    return std::any_of(kStringFields.begin(), kStringFields.end(), [&](const StringField& f) {
        const std::string_view known = f.path;
        return known == path || (known.starts_with(path) && known[path.size()] == '.');
    });
}

void warnUnknownKeys(const Json& object, const std::string& prefix, const std::string& source) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (!isKnown(path)) {
            Debug::logWarning("SDK settings " + source + ": unknown key \"" + path + "\" ignored");
        } else if (it->is_object()) {
            warnUnknownKeys(*it, path, source);
        }
    }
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
    std::optional<SdkSettings> settings;
};

Current& currentState() {
    static Current c;
    return c;
}

} // namespace

std::optional<SdkSettings> SdkSettings::parse(const std::string& text, const std::string& source) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        Debug::logError("SDK settings " + source + ": malformed JSON at " +
                        positionOf(text, error.byte));
        return std::nullopt;
    }
    if (!root.is_object()) {
        Debug::logError("SDK settings " + source + ": the top level must be an object");
        return std::nullopt;
    }
    SdkSettings settings;
    for (const auto& field : kStringFields) {
        const Json* node = &root;
        std::string walked;
        for (auto part : split(field.path)) {
            if (!node->is_object()) {
                Debug::logError("SDK settings " + source + ": \"" + walked +
                                "\" must be an object");
                return std::nullopt;
            }
            walked += walked.empty() ? std::string(part) : "." + std::string(part);
            const auto found = node->find(std::string(part));
            if (found == node->end()) {
                node = nullptr;
                break;
            }
            node = &*found;
        }
        if (node == nullptr) {
            continue; // left out: the default stands
        }
        if (!node->is_string()) {
            Debug::logError("SDK settings " + source + ": \"" + field.path + "\" must be a string");
            return std::nullopt;
        }
        const auto& value = node->get_ref<const std::string&>();
        if (!value.empty() && !hasForm(value, field.form)) {
            Debug::logError("SDK settings " + source + ": \"" + field.path + "\" must be " +
                            describe(field.form));
            return std::nullopt;
        }
        field.member(settings) = value;
    }
    warnUnknownKeys(root, "", source);
    return settings;
}

std::optional<SdkSettings> SdkSettings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::logError("SDK settings " + path + ": cannot read the file");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(text, path);
}

std::string SdkSettings::defaultPath() {
    return Application::dataPath() + "/Datas/sdk_settings.json";
}

bool SdkSettings::useFile(const std::string& path) {
    auto loaded = load(path);
    const bool ok = loaded.has_value();
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    c.settings = ok ? std::move(*loaded) : SdkSettings{};
    return ok;
}

SdkSettings SdkSettings::current() {
    auto& c = currentState();
    const std::lock_guard lock(c.mutex);
    if (!c.settings) {
        auto loaded = load(defaultPath());
        c.settings = loaded ? std::move(*loaded) : SdkSettings{};
    }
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
