#include "platform/prefs/null_preference_store.h"

#include "platform/core/debug_log.h"

namespace platform {

// Reports success even though it drops the batch, so the caller clears its pending changes instead
// of retrying them every frame.
bool NullPreferenceStore::commit(const PrefChanges& changes, std::string& /*error*/) {
    if (!changes.empty() && !m_warned) {
        m_warned = true;
        Debug::logWarning("prefs: no preference store is open; values are kept in memory only "
                          "and are lost when the game ends");
    }
    return true;
}

} // namespace platform
