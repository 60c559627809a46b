#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentRegistry;
struct ComponentTypeInfo;
class Transform;

/// Builds live objects from the object trees of one scene or template document. Objects are
/// built first, references between them are wired afterwards (resolveReferences), and the
/// caller holds an Engine::BuildScope around both so nothing wakes half-wired. Every problem
/// is one error line "file: object/path: Component.field: what is wrong", and the build goes
/// on with what it can.
class DocumentBuilder {
public:
    DocumentBuilder(const ComponentRegistry& registry, std::string file);

    /// Builds the object `node` describes, its components and children, under `parent` (null:
    /// a root of the scene). Null, logged, when the node is not an object with a name; such a
    /// node is called `unnamed` in the line ("objects[3]").
    GameObject* build(const nlohmann::json& node, Transform* parent,
                      std::string_view unnamed = "?");
    /// Wires the references read while building; call once, after the last build.
    void resolveReferences();

    /// Logs a line about the document as a whole ("file: message").
    void documentError(std::string_view message);
    /// Logs a line about one object ("file: path: message").
    void objectError(const std::string& objectPath, std::string_view message);

    [[nodiscard]] int errorCount() const { return m_errors; }
    [[nodiscard]] const std::string& file() const { return m_file; }

private:
    friend class DocumentFieldReader;

    struct PendingReference {
        std::string objectPath;
        std::string component;
        std::string field;
        std::string target;        // document path of the referenced object
        std::string componentType; // "" when the reference names no component
        std::function<bool(GameObject&, Component*)> resolve;
    };

    GameObject* buildObject(const nlohmann::json& node, Transform* parent,
                            const std::string& parentPath, std::string_view unnamed);
    void addComponents(GameObject& object, const nlohmann::json& list,
                       const std::string& objectPath);
    void addComponent(GameObject& object, const nlohmann::json& entry,
                      const ComponentTypeInfo& type, const std::string& objectPath);
    void fieldError(const std::string& objectPath, std::string_view component,
                    std::string_view field, std::string_view message);

    const ComponentRegistry& m_registry;
    std::string m_file;
    std::map<std::string, Ref<GameObject>, std::less<>> m_objects; // document path → first object
    std::set<std::string, std::less<>> m_sharedPaths;              // paths of several objects
    std::vector<PendingReference> m_references;
    int m_errors = 0;
};

} // namespace platform
