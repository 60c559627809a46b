#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// The local store's record of what the player's store account bought: a small JSON file
/// outside the game's data folder, as a real store keeps purchases on its servers, so a
/// reinstall (a fresh data folder) restores them.
///
/// `{"version":1,"purchases":[{"product":"remove_ads","time":"2027-01-01T12:00:00.000Z",
/// "finished":true}]}`: one entry a product; `finished` once the game has granted it. Each
/// change is written beside and renamed over, so a kill never leaves half a record. A file
/// that cannot be read as one is renamed `<name>.corrupt-<stamp>` (kept, never deleted) and
/// the account starts empty. Not thread-safe: the store serialises its calls.
class LocalStoreAccount {
public:
    /// `problem` receives each failure as a log line (from the store's thread).
    LocalStoreAccount(std::filesystem::path file, std::function<void(std::string)> problem);

    [[nodiscard]] std::vector<std::string> owned();
    [[nodiscard]] std::vector<std::string> unfinished();
    [[nodiscard]] bool owns(const std::string& productId);
    /// Records a purchase (unfinished). False when it could not be written: the purchase did
    /// not happen.
    bool record(const std::string& productId);
    void finish(const std::string& productId);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    struct Purchase {
        std::string product;
        std::string time;
        bool finished = false;
    };
    [[nodiscard]] std::vector<Purchase> read();
    bool write(const std::vector<Purchase>& purchases);
    void moveAside(const std::string& why);

    std::filesystem::path m_file;
    std::function<void(std::string)> m_problem;
};

} // namespace platform
