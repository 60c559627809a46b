/*
 * Keeps preferences in an in-memory view that answers reads, and queues changes for a replaceable
 * store. A set or delete updates the view and the pending batch together, so reads see it before
 * it is stored. Saving hands the whole batch to the store and clears it only on success. The
 * end-of-frame hook saves and, after a quiet spell, lets the store tidy up. Opening or closing
 * goes through one swap that saves to the old store first, then reloads the view from the new one.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/prefs/null_preference_store.h"
#include "platform/prefs/platform_store.h"

#include <utility>

namespace platform {
namespace {

struct PrefsState {
    std::unique_ptr<PreferenceStore> store = std::make_unique<NullPreferenceStore>();
    // Settled when the store is swapped in; a store whose persists() is false leaves it false even
    // if it supplied values.
    bool persistent = false;
    PrefMap view;
    PrefChanges pending;
    bool failing = false; // the last commit failed; log again only once it recovers
    // Frames with nothing to commit since the last commit; -1 once the store was told it idles.
    int framesSinceCommit = -1;
};

PrefsState& state() {
    static PrefsState s;
    return s;
}

// Half a second at 60 frames a second without a change: the store may tidy up.
constexpr int kIdleFrames = 30;

void endOfFrame() {
    auto& s = state();
    if (!PlayerPrefs::save() || !s.pending.empty()) {
        return;
    }
    // A commit sets the count to 0 and this line raises it to 1 in the same call, so idle() comes
    // at the end of the 29th frame after the commit's frame. The -1 then keeps it from running
    // again until another commit.
    if (s.framesSinceCommit >= 0 && ++s.framesSinceCommit >= kIdleFrames) {
        s.framesSinceCommit = -1;
        s.store->idle();
    }
}

void trace(const char* op, std::string_view key) {
    if (Trace::enabled()) {
        Trace::Fields fields;
        fields["op"] = op;
        fields["key"] = key;
        Trace::write("prefs", fields);
    }
}

template <class V> void traceSet(std::string_view key, const V& value) {
    if (Trace::enabled()) {
        Trace::Fields fields;
        fields["op"] = "set";
        fields["key"] = key;
        fields["value"] = value;
        Trace::write("prefs", fields);
    }
}

// Keeps one entry per key, the last write winning: setting a key to 1, then 2, then deleting it in
// one frame leaves a single nullopt.
void record(std::string_view key, std::optional<PrefValue> value) {
    auto& pending = state().pending.writes;
    auto it = pending.find(key);
    if (it == pending.end()) {
        pending.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// Null when the key is absent or holds the other type. The pointer refers into the view, so read
// it before the view changes.
template <class T> const T* lookup(std::string_view key) {
    const auto& view = state().view;
    const auto it = view.find(key);
    return it != view.end() ? std::get_if<T>(&it->second) : nullptr;
}

// Saving must come first, while the old store is still in place; whatever fails to commit is
// dropped so it cannot leak into the new store.
void replaceStore(std::unique_ptr<PreferenceStore> store, bool persistent) {
    auto& s = state();
    if (!PlayerPrefs::save()) {
        Debug::logError("prefs: " + std::to_string(s.pending.writes.size()) +
                        " changes could not be committed to " + s.store->location() +
                        " and are lost");
    }
    s.pending.clear();
    s.failing = false;
    // Must be worked out before the next line moves the store away.
    s.persistent = store != nullptr && persistent && store->persists();
    s.store = store ? std::move(store) : std::make_unique<NullPreferenceStore>();
    s.view = s.store->load();
}

} // namespace

bool PlayerPrefs::open(const std::filesystem::path& dataDir) {
    // The open store goes first: it holds its folder's lock, which may be this one.
    close();
    auto store = openPlatformStore(dataDir);
    if (!store) {
        Debug::logError("prefs: no preference store in " + dataDir.string() +
                        "; values are kept in memory only");
    }
    const bool opened = store != nullptr && store->persists();
    replaceStore(std::move(store), true);
    return opened;
}

void PlayerPrefs::open(std::unique_ptr<PreferenceStore> store) {
    replaceStore(std::move(store), true);
}

void PlayerPrefs::close() {
    replaceStore(nullptr, false);
}

bool PlayerPrefs::isOpen() {
    return state().persistent;
}

// True for a value of either type, so a key can exist while getInt still returns the default.
bool PlayerPrefs::hasKey(std::string_view key) {
    return state().view.find(key) != state().view.end();
}

int PlayerPrefs::getInt(std::string_view key, int defaultValue) {
    const int* value = lookup<int>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PlayerPrefs::getString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = lookup<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PlayerPrefs::setInt(std::string_view key, int value) {
    state().view.insert_or_assign(std::string(key), PrefValue(value));
    record(key, PrefValue(value));
    traceSet(key, value);
}

void PlayerPrefs::setString(std::string_view key, std::string_view value) {
    state().view.insert_or_assign(std::string(key), PrefValue(std::string(value)));
    record(key, PrefValue(std::string(value)));
    traceSet(key, value);
}

void PlayerPrefs::deleteKey(std::string_view key) {
    auto& s = state();
    const auto it = s.view.find(key);
    if (it != s.view.end()) {
        s.view.erase(it);
    }
    // Recorded even when the view lacks the key; this also replaces a set still pending from this
    // frame.
    record(key, std::nullopt);
    trace("delete", key);
}

void PlayerPrefs::deleteAll() {
    auto& s = state();
    s.view.clear();
    s.pending.clear();
    // Set after clear(), which resets the flag. Writes made later in the frame still survive, as a
    // commit wipes first and then applies them.
    s.pending.clearAll = true;
    if (Trace::enabled()) {
        Trace::Fields fields;
        fields["op"] = "delete";
        fields["all"] = true;
        Trace::write("prefs", fields);
    }
}

bool PlayerPrefs::save() {
    auto& s = state();
    if (s.pending.empty()) {
        return true;
    }
    std::string error;
    if (!s.store->commit(s.pending, error)) {
        if (!s.failing) {
            s.failing = true;
            Debug::logError("prefs: cannot commit to " + s.store->location() + " (" + error +
                            "); the changes stay pending and are tried again every frame");
        }
        return false;
    }
    if (s.failing) {
        s.failing = false;
        Debug::log("prefs: commits to " + s.store->location() + " work again");
    }
    s.framesSinceCommit = 0;
    if (Trace::enabled()) {
        Trace::Fields fields;
        fields["op"] = "commit";
        // The wipe counts as one change: deleteAll followed by two sets of different keys gives 3.
        fields["changes"] = s.pending.writes.size() + (s.pending.clearAll ? 1U : 0U);
        Trace::write("prefs", fields);
    }
    s.pending.clear();
    return true;
}

void PlayerPrefs::onAppBackground() {
    save();
    // Comes after the save so that it covers the changes just committed, and runs even when
    // nothing was pending.
    state().store->flush();
}

void PlayerPrefs::attach(Engine& engine) {
    // For the engine's life: the store commits what each frame wrote, and at quit.
    engine.addHook(FramePhase::EndOfFrame, [] { endOfFrame(); }).release();
    engine.addHook(FramePhase::Quit, [] { PlayerPrefs::save(); }).release();
}

} // namespace platform
