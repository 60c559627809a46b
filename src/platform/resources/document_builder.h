#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/resources/object_def.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ComponentRegistry;
class Transform;

/// Builds live objects from the definitions of one scene or template document (parsed and
/// checked once by DocumentParser). Objects are built first, references between them are wired
/// afterwards (resolveReferences), and the caller holds an Engine::BuildScope around both so
/// nothing wakes half-wired. A field value that does not fit is one error line "file:
/// object/path: Component.field: what is wrong" (unless `report` is off: a template's second and
/// later copies repeat what the first said), and the build goes on with what it can.
class DocumentBuilder {
public:
    DocumentBuilder(const ComponentRegistry& registry, std::string file, bool report = true);

    /// Builds the object `def` describes, its components and children, under `parent` (null: a
    /// root of the scene).
    GameObject& build(const ObjectDef& def, Transform* parent);
    /// Wires the references read while building; call once, after the last build.
    void resolveReferences();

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

    void addComponent(GameObject& object, const ComponentDef& def, const std::string& objectPath);
    void fieldError(const std::string& objectPath, std::string_view component,
                    std::string_view field, std::string_view message);

    const ComponentRegistry& m_registry;
    std::string m_file;
    std::map<std::string, Ref<GameObject>, std::less<>> m_objects; // document path → first object
    std::set<std::string, std::less<>> m_sharedPaths;              // paths of several objects
    std::vector<PendingReference> m_references;
    int m_errors = 0;
    bool m_report = true;
};

} // namespace platform
