/*
 * Makes SQLite the desktop store; whatever its open returns, null included, passes through
 * unchanged.
 */
#include "platform/prefs/platform_store.h"

#include "platform/prefs/sqlite_preference_store.h"

namespace platform {

std::unique_ptr<PreferenceStore> openPlatformStore(const std::filesystem::path& dataDir) {
    return SqlitePreferenceStore::open(dataDir);
}

} // namespace platform
