#include "platform/resources/scene_loader.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/asset_path.h"
#include "platform/resources/document_builder.h"
#include "platform/resources/document_parser.h"
#include "platform/resources/resources.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

/// An asset path the document names, and whether only objects that start hidden name it.
struct NamedPath {
    std::string path;
    bool hidden = true;
};

/// Adds the asset paths in `value` (strings with a '/' that stay inside the asset root), each
/// once in document order; a path named by anything shown is not hidden.
void collectPaths(const nlohmann::json& value, bool hidden, std::vector<NamedPath>& paths,
                  std::map<std::string, std::size_t, std::less<>>& seen) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.find('/') == std::string::npos || !isSafeAssetPath(text)) {
            return;
        }
        if (auto known = seen.find(text); known != seen.end()) {
            paths[known->second].hidden = paths[known->second].hidden && hidden;
        } else {
            seen.emplace(text, paths.size());
            paths.push_back({text, hidden});
        }
    } else if (value.is_structured()) {
        for (const auto& item : value) {
            collectPaths(item, hidden, paths, seen);
        }
    }
}

/// The paths an object's components name, then its children's; hidden below an object whose
/// "active" is false. What is not an object as the parser reads one counts as shown.
void collectObjectPaths(const nlohmann::json& object, bool hidden, std::vector<NamedPath>& paths,
                        std::map<std::string, std::size_t, std::less<>>& seen) {
    if (!object.is_object()) {
        collectPaths(object, false, paths, seen);
        return;
    }
    if (const auto active = object.find("active");
        active != object.end() && active->is_boolean() && !active->get<bool>()) {
        hidden = true;
    }
    for (const auto& [key, value] : object.items()) {
        if (key == "children" && value.is_array()) {
            for (const auto& child : value) {
                collectObjectPaths(child, hidden, paths, seen);
            }
        } else {
            collectPaths(value, hidden, paths, seen);
        }
    }
}

} // namespace

SceneLoader::SceneLoader() : m_registry(&Resources::components()) {}

// Keeps only the address, so the registry has to outlive the loader.
SceneLoader::SceneLoader(const ComponentRegistry& registry) : m_registry(&registry) {}

bool SceneLoader::exists(const std::string& path) {
    return findAssetFile(Resources::root(), path, kSceneSuffix).has_value();
}

bool SceneLoader::load(const std::string& path) {
    const std::string shown = path + std::string(kSceneSuffix);
    if (!isSafeAssetPath(path)) {
        Debug::logError(shown + ": not a path inside the asset root; no scene loaded");
        return false;
    }
    auto file = findAssetFile(Resources::root(), path, kSceneSuffix);
    if (!file) {
        Debug::logError(shown + ": no such scene under " + Resources::root());
        return false;
    }
    std::string readError;
    auto text = readTextFile(*file, kMaxDocumentBytes, readError);
    if (!text) {
        Debug::logError(shown + ": " + readError + "; no scene loaded");
        return false;
    }
    std::string error;
    auto parsed = parseJsonDocument(*text, error);
    if (!parsed) {
        Debug::logError(shown + ": " + error + "; no scene loaded");
        return false;
    }
    const nlohmann::json document = std::move(*parsed);
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        Debug::logError(shown + ": not a scene (expected {\"objects\": [...]}); no scene loaded");
        return false;
    }

    // Every picture the shown objects name starts decoding on the workers now, so the build
    // finds them ready (or decodes the next one itself while they do the rest). Those only
    // hidden objects name wait for the first frame: none of them holds it up.
    std::vector<NamedPath> paths;
    std::map<std::string, std::size_t, std::less<>> seen;
    for (const auto& root : *objects) {
        collectObjectPaths(root, false, paths, seen);
    }
    for (const NamedPath& picture : paths) {
        Resources::prefetchPicture(picture.path, Resources::PictureSize::Full,
                                   picture.hidden ? Resources::Wanted::Hidden
                                                  : Resources::Wanted::Soon);
    }
    DocumentParser parser(*m_registry, shown);
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            parser.documentError("unknown key \"" + key + "\"");
        }
    }
    std::vector<ObjectDef> roots;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (auto root = parser.parse((*objects)[i], "objects[" + std::to_string(i) + "]")) {
            roots.push_back(std::move(*root));
        }
    }
    DocumentBuilder builder(*m_registry, shown);
    Engine::current().loadScene(path, [&builder, &roots] {
        for (const ObjectDef& root : roots) {
            builder.build(root, nullptr);
        }
        builder.resolveReferences();
    });
    for (const NamedPath& picture : paths) {
        Resources::dropPrefetched(picture.path); // named, but not by a field the build loaded
    }
    return true;
}

} // namespace platform
