#pragma once

#include "platform/prefs/pref_value.h"

#include <string>

namespace platform {

/// Where preferences persist: SQLite on desktop, browser storage on the web later. The front
/// (`PlayerPrefs`) keeps the live view in memory and hands a store one batch of changes per
/// frame, so a store only loads everything once and applies batches atomically.
class PreferenceStore {
public:
    PreferenceStore() = default;
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Everything stored when the store was opened; called once, by the front, after opening.
    [[nodiscard]] virtual PrefMap load() = 0;
    /// Applies all of `changes` or, returning false with the reason in `error`, none of them.
    virtual bool commit(const PrefChanges& changes, std::string& error) = 0;
    /// Makes what was committed survive a power loss too, not only a crash of the program
    /// (the app going to the background, where a phone may end it without warning).
    virtual void flush() {}
    /// Nothing has been committed for a while: a store that keeps a log beside its file folds
    /// it in and trims it now, while no frame waits on it.
    virtual void idle() {}
    /// Where the data lives, for log lines.
    [[nodiscard]] virtual std::string location() const = 0;
    /// False for a store whose commits last only as long as the run.
    [[nodiscard]] virtual bool persists() const { return true; }
};

} // namespace platform
