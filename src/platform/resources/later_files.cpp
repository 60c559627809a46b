/*
 * Reads a root's later.json into a map from relative path to picture size and fetch state, then
 * answers lookups from that map. load comes first and leaves each entry Listed or Here; later
 * state changes go through the pointer that the non-const find returns. here and fetchingCount
 * read those states back. A path missing from the map counts as in place, so an absent or rejected
 * list makes here true for every path.
 */
#include "platform/resources/later_files.h"

#include "platform/core/debug_log.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/resources/asset_path.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

// Gives 0, meaning size unknown, for a side that is missing, not an integer or outside 1 to 16384:
// 16384 is kept, while 16385 and 512.0 both give 0. The range is checked on the wide value, before
// the narrowing to int.
int pictureSide(const nlohmann::json& entry, const char* name) {
    const auto side = entry.find(name);
    if (side == entry.end() || !side->is_number_integer()) {
        return 0;
    }
    const auto value = side->get<long long>();
    return value > 0 && value <= 16384 ? static_cast<int>(value) : 0;
}

} // namespace

void LaterFiles::load(const std::string& root) {
    // Cleared before the early returns, so a root without a usable list doesn't keep the previous
    // root's entries.
    clear();
    const std::filesystem::path file = std::filesystem::path(root) / "later.json";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return;
    }
    const auto text = readTextFile(file);
    std::string problem;
    const auto json = text ? parseJsonDocument(*text, problem) : std::nullopt;
    if (!text) {
        problem = "cannot be read";
    }
    if (!json || !json->is_object()) {
        // An empty problem here means the text parsed, but to something other than an object.
        Debug::logError("later.json: " + (problem.empty() ? "not an object" : problem) +
                        "; every asset file is taken to be in place");
        return;
    }
    if (const auto from = json->find("from"); from != json->end() && from->is_string()) {
        m_from = from->get<std::string>();
    }
    const auto files = json->find("files");
    if (files == json->end() || !files->is_object()) {
        Debug::logError(
            "later.json: no \"files\" object; every asset file is taken to be in place");
        return;
    }
    for (const auto& [relative, entry] : files->items()) {
        if (!isSafeAssetPath(relative)) {
            Debug::logError("later.json: \"" + relative + "\" is not a path inside the asset root");
            continue;
        }
        // An entry that is not an object still lists its file, with size 0 by 0.
        File later;
        if (entry.is_object()) {
            later.width = pictureSide(entry, "width");
            later.height = pictureSide(entry, "height");
        }
        // A file already in the root (a page served with every file) needs no fetch.
        if (std::filesystem::is_regular_file(std::filesystem::path(root) / relative, error)) {
            later.state = State::Here;
        }
        m_files.emplace(relative, later);
    }
}

void LaterFiles::clear() {
    m_from.clear();
    m_files.clear();
}

// The pointer stays valid until clear or the next load, since map entries don't move.
LaterFiles::File* LaterFiles::find(std::string_view relative) {
    const auto found = m_files.find(relative);
    return found == m_files.end() ? nullptr : &found->second;
}

const LaterFiles::File* LaterFiles::find(std::string_view relative) const {
    const auto found = m_files.find(relative);
    return found == m_files.end() ? nullptr : &found->second;
}

// Listed, Fetching and Failed all give false.
bool LaterFiles::here(std::string_view relative) const {
    const File* file = find(relative);
    return file == nullptr || file->state == State::Here;
}

std::string LaterFiles::url(std::string_view relative) const {
    // Joined as is, with no slash added: "pics/" and "UI/a.png" give "pics/UI/a.png", but "pics"
    // gives "picsUI/a.png".
    return m_from + std::string(relative);
}

int LaterFiles::fetchingCount() const {
    return static_cast<int>(std::count_if(m_files.begin(), m_files.end(), [](const auto& entry) {
        return entry.second.state == State::Fetching;
    }));
}

} // namespace platform
