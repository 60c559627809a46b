#pragma once

#include "platform/core/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace sdktest {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// An empty folder of its own for one test, under the build's test tmp folder.
inline fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::path(INKPASS_TEST_TMP) / "sdk" / name;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    return dir;
}

inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Each line of a JSON-lines file, parsed with key order kept.
inline std::vector<Json> readJsonLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Json::parse(line));
    }
    return lines;
}

/// Sends the trace to a file of its own while alive and reads back the lines of one kind,
/// without the frame and time fields.
class TraceRecorder {
public:
    // One file a test: ctest runs tests of this program in parallel processes.
    TraceRecorder() : m_path(fs::path(INKPASS_TEST_TMP) / "sdk" / (testName() + ".trace.jsonl")) {
        fs::create_directories(m_path.parent_path());
        platform::Trace::open(m_path.string());
    }
    ~TraceRecorder() { platform::Trace::close(); }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    [[nodiscard]] std::vector<std::string> lines(const std::string& kind) const {
        std::vector<std::string> found;
        for (auto line : readJsonLines(m_path)) {
            if (line.value("kind", "") == kind) {
                line.erase("f");
                line.erase("t");
                found.push_back(line.dump());
            }
        }
        return found;
    }

private:
    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr
                               ? std::string(info->test_suite_name()) + "." + info->name()
                               : std::string("outside_tests");
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        return name;
    }

    fs::path m_path;
};

} // namespace sdktest
