#pragma once

#include "platform/prefs/preference_store.h"

#include <string>
#include <utility>

namespace platform {

/// The store when none could be opened (or none was asked for): nothing persists. The front
/// still keeps values in memory for the run; this says so once, at the first write it drops.
class NullPreferenceStore final : public PreferenceStore {
public:
    NullPreferenceStore() = default;
    /// Starts the run with `initial` (what could be read of a store that cannot be written).
    NullPreferenceStore(PrefMap initial, std::string location)
        : m_initial(std::move(initial)), m_location(std::move(location)) {}

    [[nodiscard]] PrefMap load() override { return std::exchange(m_initial, PrefMap{}); }
    bool commit(const PrefChanges& changes, std::string& error) override;
    [[nodiscard]] std::string location() const override { return m_location; }
    [[nodiscard]] bool persists() const override { return false; }

private:
    PrefMap m_initial;
    std::string m_location = "memory only";
    bool m_warned = false;
};

} // namespace platform
