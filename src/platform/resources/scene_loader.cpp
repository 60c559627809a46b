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

#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

/// Asset paths the document names (strings with a '/' that stay inside the asset root), each
/// once, in document order.
void collectPaths(const nlohmann::json& value, std::vector<std::string>& paths,
                  std::set<std::string, std::less<>>& seen) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.find('/') != std::string::npos && isSafeAssetPath(text) &&
            seen.insert(text).second) {
            paths.push_back(text);
        }
    } else if (value.is_structured()) {
        for (const auto& item : value) {
            collectPaths(item, paths, seen);
        }
    }
}

} // namespace

SceneLoader::SceneLoader() : m_registry(&Resources::components()) {}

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

    // Every picture the scene names starts decoding on the workers now, so the build finds
    // them ready (or decodes the next one itself while they do the rest).
    std::vector<std::string> paths;
    std::set<std::string, std::less<>> seen;
    collectPaths(*objects, paths, seen);
    for (const std::string& picture : paths) {
        Resources::prefetchPicture(picture);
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
    for (const std::string& picture : paths) {
        Resources::dropPrefetched(picture); // named, but not by a picture field the build loaded
    }
    return true;
}

} // namespace platform
