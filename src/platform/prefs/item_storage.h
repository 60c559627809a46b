#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A store of named text items that keeps each write whole, like the browser's localStorage:
/// after `set` returns true the item survives a reload of the page. Main thread only.
class ItemStorage {
public:
    ItemStorage() = default;
    virtual ~ItemStorage() = default;
    ItemStorage(const ItemStorage&) = delete;
    ItemStorage& operator=(const ItemStorage&) = delete;

    [[nodiscard]] virtual std::optional<std::string> get(std::string_view key) const = 0;
    /// Replaces the item; false with the reason in `error` (storage full, storage off) leaves
    /// the old item as it was.
    virtual bool set(std::string_view key, std::string_view value, std::string& error) = 0;
    virtual void remove(std::string_view key) = 0;
    /// What the storage is, for log lines ("localStorage").
    [[nodiscard]] virtual std::string name() const = 0;
};

} // namespace platform
