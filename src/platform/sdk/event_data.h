#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The dictionary of a game-analytics event: string keys in insertion order, each value a
/// string or a 64-bit integer. Small (a handful of keys), so lookups scan.
class EventData {
public:
    using Value = std::variant<std::string, std::int64_t>;
    struct Entry {
        std::string key;
        Value value;
    };

    EventData() = default;
    /// Entries in the order given; a repeated key overwrites the earlier value in its place.
    EventData(std::initializer_list<Entry> entries);

    /// Appends `key`, or overwrites its value where it already stands (its position is kept).
    EventData& set(std::string key, Value value);
    /// The value of `key`, or null when absent. Valid until the next `set`.
    [[nodiscard]] const Value* find(std::string_view key) const;

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

    /// A JSON object with the keys in insertion order and numbers kept as numbers.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// The value as a log line shows it: the string itself, or the number in decimal.
    [[nodiscard]] static std::string toText(const Value& value);

private:
    std::vector<Entry> m_entries;
};

} // namespace platform
