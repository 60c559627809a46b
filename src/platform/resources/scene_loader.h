#pragma once

#include <string>

namespace platform {

class ComponentRegistry;

/// Reads scene files (`X.scene.json` under the asset root: `{"objects": [...]}`) and loads
/// them into the running engine. Problems inside the document are logged one line each
/// (file, object path, field) and loading goes on with what it can build; a file that is
/// missing, not JSON or not a scene is logged and loads nothing.
class SceneLoader {
public:
    /// Builds with `registry` (by default the one Resources instantiates templates with).
    SceneLoader();
    explicit SceneLoader(const ComponentRegistry& registry);

    /// Loads asset path `path` ("Scenes/Game") as the new scene through Engine::loadScene.
    /// False, logged, when there is no scene to load (the old scene then stays).
    bool load(const std::string& path);
    /// True when `path` names a scene file under the asset root.
    [[nodiscard]] static bool exists(const std::string& path);

private:
    const ComponentRegistry* m_registry;
};

} // namespace platform
