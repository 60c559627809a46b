/*
 * Walks the JSON tree of a document depth first and builds an ObjectDef for each usable node.
 * parseObject() reads the object's own keys, passes its component list to parseComponents() and
 * then calls itself for the children, handing down the path built so far. Component types and
 * field names are checked against the registry, but field values are stored as raw JSON. Both
 * error functions raise the same counter, so errorCount() covers problems of the document and of
 * its objects.
 */
#include "platform/resources/document_parser.h"

#include "platform/core/debug_log.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/document_field_reader.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Must list every key parseObject() reads; one missing here would be used and still be reported as
// unknown.
bool isObjectKey(const std::string& key) {
    return key == "name" || key == "active" || key == "tag" || key == "components" ||
           key == "children";
}

} // namespace

DocumentParser::DocumentParser(const ComponentRegistry& registry, std::string file)
    : m_registry(registry), m_file(std::move(file)) {}

void DocumentParser::documentError(std::string_view message) {
    ++m_errors;
    std::string line = m_file;
    line += ": ";
    line += message;
    Debug::logError(line);
}

void DocumentParser::objectError(const std::string& objectPath, std::string_view message) {
    ++m_errors;
    Debug::logError(objectErrorLine(m_file, objectPath, message));
}

// The empty parent path marks a root object, whose path is then just its name.
std::optional<ObjectDef> DocumentParser::parse(const nlohmann::json& node,
                                               std::string_view unnamed) {
    return parseObject(node, std::string(), unnamed);
}

std::optional<ObjectDef> DocumentParser::parseObject(const nlohmann::json& node,
                                                     const std::string& parentPath,
                                                     std::string_view unnamed) {
    // "Hit" under "Answers" becomes "Answers/Hit"; a root name gets no leading slash.
    const auto joined = [&parentPath](std::string_view name) {
        return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
    };
    if (!node.is_object()) {
        objectError(joined(unnamed),
                    "expected an object {\"name\": ...}, got " + describeJson(node));
        return std::nullopt;
    }
    const auto name = node.find("name");
    // The order of the tests matters: the iterator must be valid before it is read, and get_ref()
    // throws on a value that is no string.
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        objectError(joined(unnamed), "object without a \"name\" (skipped with its children)");
        return std::nullopt;
    }
    ObjectDef object;
    object.name = name->get<std::string>();
    object.path = joined(object.name);
    if (auto active = node.find("active"); active != node.end()) {
        if (active->is_boolean()) {
            // A value of the wrong type is logged and leaves the default, so the object stays
            // active and is still built.
            object.active = active->get<bool>();
        } else {
            objectError(object.path,
                        "\"active\": expected true or false, got " + describeJson(*active));
        }
    }
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (tag->is_string()) {
            // The flag tells a tag given as "" from no tag at all.
            object.hasTag = true;
            object.tag = tag->get<std::string>();
        } else {
            objectError(object.path, "\"tag\": expected a string, got " + describeJson(*tag));
        }
    }
    for (const auto& [key, value] : node.items()) {
        // An unknown key is only reported; the object is kept.
        if (!isObjectKey(key)) {
            objectError(object.path, "unknown key \"" + key + "\"");
        }
    }
    if (auto components = node.find("components"); components != node.end()) {
        parseComponents(object, *components);
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            objectError(object.path,
                        "\"children\": expected a list, got " + describeJson(*children));
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                // The index is the position in the document and counts skipped siblings too, so a
                // nameless third child is reported as "Answers/children[2]".
                if (auto child = parseObject((*children)[i], object.path,
                                             "children[" + std::to_string(i) + "]")) {
                    object.children.push_back(std::move(*child));
                }
            }
        }
    }
    return object;
}

void DocumentParser::parseComponents(ObjectDef& object, const nlohmann::json& list) {
    if (!list.is_array()) {
        objectError(object.path, "\"components\": expected a list, got " + describeJson(list));
        return;
    }
    for (const auto& entry : list) {
        // entry.end() serves for both a non-object entry and a missing key, so the next test
        // handles the two together.
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (type == entry.end() || !type->is_string()) {
            objectError(object.path, "component without a \"type\": " + describeJson(entry));
            continue;
        }
        const ComponentTypeInfo* info = m_registry.find(type->get_ref<const std::string&>());
        if (info == nullptr) {
            objectError(object.path,
                        "unknown component type \"" + type->get<std::string>() + "\" (skipped)");
            continue;
        }
        ComponentDef component;
        component.type = info->name;
        component.isTransform = info->isTransform;
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") {
                continue;
            }
            // Only the field is dropped; the component is kept even if none of its fields is
            // known.
            if (info->field(key) == nullptr) {
                objectError(object.path, info->name + "." + key + ": unknown field");
                continue;
            }
            // nlohmann::json keeps object keys sorted, so the fields arrive in key order and not
            // in the order of the file.
            component.fields.push_back(FieldDef{key, value});
        }
        object.components.push_back(std::move(component));
    }
    // The transform goes first: other components (and the children) are placed through it.
    std::stable_partition(object.components.begin(), object.components.end(),
                          [](const ComponentDef& c) { return c.isTransform; });
}

} // namespace platform
