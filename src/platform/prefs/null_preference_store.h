#pragma once

#include "platform/prefs/preference_store.h"

namespace platform {

/// The store when none could be opened (or none was asked for): nothing persists. The front
/// still keeps values in memory for the run; this says so once, at the first write it drops.
class NullPreferenceStore final : public PreferenceStore {
public:
    [[nodiscard]] PrefMap load() override { return {}; }
    bool commit(const PrefChanges& changes, std::string& error) override;
    [[nodiscard]] std::string location() const override { return "memory only"; }

private:
    bool m_warned = false;
};

} // namespace platform
