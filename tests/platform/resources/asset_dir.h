/*
 * Gives a resource test its own asset folder and points the global Resources at it. An AssetDir
 * empties the folder, sets it as root and clears the cache, after which the test writes its files
 * by relative path. Root and cache are shared by the whole process, so two live instances would
 * disturb each other.
 */
#pragma once

#include "platform/render/texture.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace resourcestest {

/// A folder of its own for the running test (tests run in parallel processes).
inline std::filesystem::path testFolder(const std::string& name) {
    std::string test = name;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        // Outside a running test there is no test info, and the plain name is used.
        test += std::string("-") + info->test_suite_name() + "-" + info->name();
    }
    // Parameterised tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : test) {
        if (c == '/') {
            c = '_';
        }
    }
    return std::filesystem::path(INKPASS_TEST_TMP) / test;
}

/// A fresh asset root for one test, under the test build's tmp folder.
class AssetDir {
public:
    explicit AssetDir(const std::string& name) : m_root(testFolder(name)) {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        platform::Resources::setRoot(m_root.string());
        platform::Resources::clearCache();
    }
    // Drops what was loaded from this folder. The files stay on disk until the next run with the
    // same name removes them.
    ~AssetDir() { platform::Resources::clearCache(); }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

    void write(const std::string& relative, const std::string& text) const {
        const auto file = m_root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void writePng(const std::string& relative, int width, int height,
                  platform::Color32 fill = {200, 40, 40, 255}) const {
        const auto file = m_root / relative;
        std::filesystem::create_directories(file.parent_path());
        platform::Texture2D(width, height, fill).savePng(file.string());
    }

private:
    std::filesystem::path m_root;
};

} // namespace resourcestest
