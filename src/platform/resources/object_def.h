#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// How a parser or builder names a fault of one object: "file: object path: message".
inline std::string objectErrorLine(std::string_view file, std::string_view objectPath,
                                   std::string_view message) {
    std::string line(file);
    line += ": ";
    line += objectPath;
    line += ": ";
    line += message;
    return line;
}

/// One field of a component as a document gives it: checked against the component type at
/// load; its value is read (and its type checked) when the object is built.
struct FieldDef {
    std::string name;
    nlohmann::json value;
};

/// One component of an object: a registered type and the fields the document sets.
struct ComponentDef {
    std::string type;
    bool isTransform = false;
    std::vector<FieldDef> fields;
};

/// One object of a scene or template, parsed once when the document loads. The defaults of
/// everything a document may leave out are here.
struct ObjectDef {
    std::string name;
    std::string path; // in the document, from its root objects ("Answers/Hit")
    bool active = true;
    bool hasTag = false;
    std::string tag;
    std::vector<ComponentDef> components; // transforms first, then document order
    std::vector<ObjectDef> children;
};

} // namespace platform
