/*
 * Keeps an event's keys and values in a vector, so insertion order carries through to the JSON.
 * Both the constructor and later changes go through set, which keeps the keys unique; find relies
 * on that when it stops at the first match.
 */
#include "platform/sdk/event_data.h"

#include <utility>

namespace platform {

EventData::EventData(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) {
        set(entry.key, entry.value);
    }
}

EventData& EventData::set(std::string key, Value value) {
    for (auto& entry : m_entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return *this;
        }
    }
    // Reached when no entry has the key, so neither argument has been moved from yet.
    m_entries.push_back({std::move(key), std::move(value)});
    return *this;
}

const EventData::Value* EventData::find(std::string_view key) const {
    for (const auto& entry : m_entries) {
        if (entry.key == key) {
            return &entry.value;
        }
    }
    return nullptr;
}

nlohmann::ordered_json EventData::toJson() const {
    auto json = nlohmann::ordered_json::object();
    for (const auto& entry : m_entries) {
        if (const auto* text = std::get_if<std::string>(&entry.value)) {
            json[entry.key] = *text;
        } else {
            // The variant has two alternatives, so what is not a string is the integer.
            json[entry.key] = std::get<std::int64_t>(entry.value);
        }
    }
    return json;
}

std::string EventData::toText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return std::to_string(std::get<std::int64_t>(value));
}

} // namespace platform
