#include "platform/prefs/platform_store.h"

#include "platform/prefs/item_preference_store.h"
#include "platform/prefs/local_storage.h"

namespace platform {

// localStorage rather than a file in IndexedDB: its writes are synchronous, so a frame's
// commit is durable when the frame ends (docs/prefs.md).
std::unique_ptr<PreferenceStore> openPlatformStore(const std::filesystem::path& dataDir) {
    return ItemPreferenceStore::open(std::make_unique<LocalStorage>(),
                                     "inkpass:" + (dataDir / "prefs").generic_string());
}

} // namespace platform
