#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace platform {

/// A stored preference. Ints and strings are kept apart as their own types: an int key read as
/// a string gives the string default, and the other way round.
using PrefValue = std::variant<int, std::string>;

/// Key → value, as a store holds it.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

/// What one commit applies, in this order: wipe everything (when `clearAll`), then each key's
/// last write of the frame (a value to store, or nullopt to delete the key).
struct PrefChanges {
    bool clearAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> writes;

    [[nodiscard]] bool empty() const { return !clearAll && writes.empty(); }
    void clear() {
        clearAll = false;
        writes.clear();
    }
};

} // namespace platform
