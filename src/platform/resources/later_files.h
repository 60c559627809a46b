#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

/// The asset files a root lists as coming later: left out of the first download (the browser
/// build's pictures of every level but the first) and fetched when first wanted. The list is
/// `later.json` in the root: {"from": "URL prefix", "files": {"relative path": {"width": w,
/// "height": h}}}, sizes for pictures, so a picture on its way can already be laid out. A root
/// without the list has every file in place.
class LaterFiles {
public:
    enum class State { Listed, Fetching, Here, Failed };
    struct File {
        int width = 0; // a picture's size in the file; 0 when the list gives none
        int height = 0;
        State state = State::Listed;
    };

    /// Reads `root`'s list (forgetting any earlier one). A malformed list is logged and read as
    /// far as it goes; every file it cannot name counts as in place.
    void load(const std::string& root);
    void clear();

    /// The entry of `relative` when the list names it, arrived or not; null otherwise.
    [[nodiscard]] File* find(std::string_view relative);
    [[nodiscard]] const File* find(std::string_view relative) const;
    /// True unless the list names `relative` and it has not arrived yet.
    [[nodiscard]] bool here(std::string_view relative) const;
    /// Where the files are fetched from: the list's "from" followed by the relative path.
    [[nodiscard]] std::string url(std::string_view relative) const;
    [[nodiscard]] bool empty() const { return m_files.empty(); }
    /// Files being fetched now.
    [[nodiscard]] int fetchingCount() const;

private:
    std::string m_from;
    std::map<std::string, File, std::less<>> m_files;
};

} // namespace platform
