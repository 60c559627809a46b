#pragma once

#include "platform/core/trace.h"
#include "support/test_files.h"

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

/// An empty folder of its own for one test.
inline fs::path freshDir(const std::string& name) {
    return testsupport::freshDir("sdk", name);
}

inline std::string readText(const fs::path& file) {
    return testsupport::readFile(file);
}

inline void writeText(const fs::path& file, const std::string& text) {
    testsupport::writeFile(file, text);
}

using testsupport::readJsonLines;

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
