#pragma once

// Files the tests make and read back, under the build's test tmp folder.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

/// An empty folder of its own for one test: INKPASS_TEST_TMP/area/name.
inline fs::path freshDir(const std::string& area, const std::string& name) {
    const fs::path dir = fs::path(INKPASS_TEST_TMP) / area / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir;
}

/// The whole file, byte for byte (empty when it cannot be read).
inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    return std::move(bytes).str();
}

inline void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Each non-empty line of a JSON-lines file, parsed with key order kept.
inline std::vector<nlohmann::ordered_json> readJsonLines(const fs::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
    }
    return lines;
}

} // namespace testsupport
