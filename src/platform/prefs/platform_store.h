#pragma once

#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <memory>

namespace platform {

/// The platform's own preference store for `dataDir`: SQLite in that folder on desktop, the
/// browser's storage in the web build. A store that cannot be used is moved aside (logged) and
/// a fresh one started; null, after logging why, only when no store can be had at all.
[[nodiscard]] std::unique_ptr<PreferenceStore>
openPlatformStore(const std::filesystem::path& dataDir);

} // namespace platform
