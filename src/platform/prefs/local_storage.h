#pragma once

#include "platform/prefs/item_storage.h"

namespace platform {

/// The page's localStorage (browser build only). Writes are synchronous: once `set` returns,
/// a reload of the page reads the new item.
class LocalStorage final : public ItemStorage {
public:
    [[nodiscard]] std::optional<std::string> get(std::string_view key) const override;
    bool set(std::string_view key, std::string_view value, std::string& error) override;
    void remove(std::string_view key) override;
    [[nodiscard]] std::string name() const override { return "localStorage"; }
};

} // namespace platform
