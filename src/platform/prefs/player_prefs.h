#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class PreferenceStore;

/// The game's key-value preferences, class-level like the rest of the game's services.
/// Writes change the in-memory view at once (reads see them) and reach the store in one
/// commit at the end of the frame, at quit and when the app goes to the background, so a
/// crash loses at most the current frame. Int and string values are kept apart: a key read
/// as the other type gives the default. Main thread only.
///
/// With no store open, reads give defaults (or what this run wrote) and nothing persists; the
/// first dropped write says so in the log.
class PlayerPrefs {
public:
    /// Opens the platform's store for `dataDir` (SQLite in that folder, created if missing, on
    /// desktop; the browser's storage on the web), committing and closing any store that was
    /// open. False, logged, when no store could be had, or only for reading (locked, another
    /// instance, a failing or full disk): then values live in memory only and the file is
    /// left as it was.
    static bool open(const std::filesystem::path& dataDir);
    /// Uses `store` (another backend, or a test's); null means memory only.
    static void open(std::unique_ptr<PreferenceStore> store);
    /// Commits what is pending and closes the store; back to memory only, with an empty view.
    static void close();
    [[nodiscard]] static bool isOpen();

    [[nodiscard]] static bool hasKey(std::string_view key);
    [[nodiscard]] static int getInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static std::string getString(std::string_view key,
                                               std::string_view defaultValue = "");
    /// Overwrites the key's value and type.
    static void setInt(std::string_view key, int value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static void deleteAll();

    /// Commits now. True when nothing is left pending; on failure (logged) the changes stay
    /// pending and the next commit tries again.
    static bool save();
    /// The host calls this when the app leaves the foreground: commit and make it durable.
    static void onAppBackground();

    /// Commits at the end of every frame of `engine` and when it quits. Once per engine.
    static void attach(Engine& engine);
};

} // namespace platform
