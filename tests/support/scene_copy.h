#pragma once

// Edited copies of the game scene for tests that need other scene data than the shipped one.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace testsupport {

/// Makes `root` an asset root that shows the build's assets (INKPASS_TEST_ASSETS) through
/// links, with Scenes/Game.scene.json replaced by a copy that `edit` changed. Returns `root`.
inline std::string sceneCopy(const std::filesystem::path& root,
                             const std::function<void(nlohmann::ordered_json&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path source = INKPASS_TEST_ASSETS;
    fs::remove_all(root);
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.path().filename() != "Scenes") {
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    std::ifstream in(source / "Scenes" / "Game.scene.json");
    auto scene = nlohmann::ordered_json::parse(in);
    edit(scene);
    std::ofstream(root / "Scenes" / "Game.scene.json") << scene.dump(1);
    return root.string();
}

/// The component list of the scene's root object `name`.
inline nlohmann::ordered_json& rootComponents(nlohmann::ordered_json& scene,
                                              const std::string& name) {
    for (auto& object : scene["objects"]) {
        if (object["name"] == name) {
            return object["components"];
        }
    }
    throw std::runtime_error("the scene has no root object " + name);
}

/// The fields of the shipped scene's tuning component.
inline nlohmann::ordered_json& tuning(nlohmann::ordered_json& scene) {
    return rootComponents(scene, "ParameterSet").at(0);
}

} // namespace testsupport
