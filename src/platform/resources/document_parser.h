#pragma once

#include "platform/resources/object_def.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ComponentRegistry;

/// Turns the object trees of one scene or template file into definitions, checking their
/// shape once: every problem is one error line "file: object/path: what is wrong", and what is
/// wrong is left out (an object without a name with its children, an unknown component type, an
/// unknown field) while the rest is kept.
class DocumentParser {
public:
    DocumentParser(const ComponentRegistry& registry, std::string file);

    /// The object `node` describes, or nothing (logged) when it is not an object with a name;
    /// such a node is called `unnamed` in the line ("objects[3]").
    std::optional<ObjectDef> parse(const nlohmann::json& node, std::string_view unnamed = "?");
    /// Logs a line about the document as a whole ("file: message").
    void documentError(std::string_view message);

    [[nodiscard]] int errorCount() const { return m_errors; }

private:
    std::optional<ObjectDef> parseObject(const nlohmann::json& node, const std::string& parentPath,
                                         std::string_view unnamed);
    void parseComponents(ObjectDef& object, const nlohmann::json& list);
    void objectError(const std::string& objectPath, std::string_view message);

    const ComponentRegistry& m_registry;
    std::string m_file;
    int m_errors = 0;
};

} // namespace platform
