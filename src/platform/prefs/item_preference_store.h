#pragma once

#include "platform/prefs/item_storage.h"
#include "platform/prefs/preference_store.h"

#include <memory>
#include <string>

namespace platform {

/// Preferences as one JSON item of an ItemStorage (the browser's localStorage on the web):
///   {"version":1,"values":{"currentlevel":{"int":3},"brushlist":{"string":"0|1"}}}
/// Each commit rewrites the whole item in one write, so a reload at any moment finds either
/// the last commit or the one before, never a mix. Values are a few hundred bytes.
class ItemPreferenceStore final : public PreferenceStore {
public:
    static constexpr int kFormatVersion = 1;

    /// Reads the item `key`. An item that cannot be used (not JSON, another shape or version)
    /// is copied aside to `<key>.corrupt-<UTC yyyymmddThhmmssZ>` (`-2`, `-3`… when taken),
    /// logged, and a fresh store starts. Null, after logging why, when the copy cannot be
    /// written: then the item stays as found and nothing is stored.
    [[nodiscard]] static std::unique_ptr<ItemPreferenceStore>
    open(std::unique_ptr<ItemStorage> storage, std::string key);

    [[nodiscard]] PrefMap load() override;
    bool commit(const PrefChanges& changes, std::string& error) override;
    [[nodiscard]] std::string location() const override;

private:
    ItemPreferenceStore(std::unique_ptr<ItemStorage> storage, std::string key, PrefMap values);

    std::unique_ptr<ItemStorage> m_storage;
    std::string m_key;
    PrefMap m_committed; // what the item holds now
    bool m_loaded = false;
    bool m_warnedText = false; // a string that is not UTF-8 was stored with replacements
};

} // namespace platform
