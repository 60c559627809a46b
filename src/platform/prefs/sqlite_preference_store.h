#pragma once

#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

/// Preferences in one SQLite file, `prefs.sqlite3` in the data folder, in WAL mode:
///   prefs(key TEXT PRIMARY KEY, kind 'int'|'string', int_value INTEGER, text_value TEXT)
/// A commit is one transaction, so a crash at any moment keeps every earlier commit whole.
/// Keys and values are bound as parameters; they never become part of the SQL text.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr int kSchemaVersion = 1;

    /// Opens `dataDir`/prefs.sqlite3, creating the folder and the store as needed. A damaged
    /// store (not a database, truncated, failing its integrity check, another schema, a
    /// directory in its place) is moved aside with a log line and a fresh one is started.
    /// A store that cannot be opened now but may be fine (locked by another program after a
    /// short wait, another instance of the game on the same folder, disk I/O errors, a full
    /// disk, a read-only folder) is never touched: one line says so, and the result is a
    /// memory-only store holding what could be read of it (persists() false). Null, after
    /// logging why, only when the folder itself cannot be had.
    [[nodiscard]] static std::unique_ptr<PreferenceStore>
    open(const std::filesystem::path& dataDir);

    ~SqlitePreferenceStore() override;

    [[nodiscard]] PrefMap load() override;
    bool commit(const PrefChanges& changes, std::string& error) override;
    void flush() override;
    /// Checkpoints the log and truncates it to nothing.
    void idle() override;
    [[nodiscard]] std::string location() const override { return m_file.string(); }

private:
    struct Connection;
    /// Opens and checks one file; throws (a type private to the .cpp) when it is unusable.
    static std::unique_ptr<Connection> connect(const std::filesystem::path& file, PrefMap& values);
    SqlitePreferenceStore(std::filesystem::path file, std::unique_ptr<Connection> connection,
                          PrefMap initial);

    std::filesystem::path m_file;
    std::unique_ptr<Connection> m_connection;
    PrefMap m_initial; // read while checking the file at open; handed out once by load()
    int m_lock = -1;   // the data folder's lock, held while open
};

} // namespace platform
