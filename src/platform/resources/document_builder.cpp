#include "platform/resources/document_builder.h"

#include "platform/core/debug_log.h"
#include "platform/core/transform.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/document_field_reader.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace platform {

namespace {

bool isObjectKey(const std::string& key) {
    return key == "name" || key == "active" || key == "tag" || key == "components" ||
           key == "children";
}

} // namespace

DocumentBuilder::DocumentBuilder(const ComponentRegistry& registry, std::string file)
    : m_registry(registry), m_file(std::move(file)) {}

void DocumentBuilder::documentError(std::string_view message) {
    ++m_errors;
    std::string line = m_file;
    line += ": ";
    line += message;
    Debug::logError(line);
}

void DocumentBuilder::objectError(const std::string& objectPath, std::string_view message) {
    ++m_errors;
    std::string line = m_file;
    line += ": ";
    line += objectPath;
    line += ": ";
    line += message;
    Debug::logError(line);
}

void DocumentBuilder::fieldError(const std::string& objectPath, std::string_view component,
                                 std::string_view field, std::string_view message) {
    std::string where(component);
    where += '.';
    where += field;
    where += ": ";
    where += message;
    objectError(objectPath, where);
}

GameObject* DocumentBuilder::build(const nlohmann::json& node, Transform* parent,
                                   std::string_view unnamed) {
    // Paths are the document's own, from its root objects, wherever the copy is placed.
    return buildObject(node, parent, std::string(), unnamed);
}

GameObject* DocumentBuilder::buildObject(const nlohmann::json& node, Transform* parent,
                                         const std::string& parentPath, std::string_view unnamed) {
    const auto joined = [&parentPath](std::string_view name) {
        return parentPath.empty() ? std::string(name) : parentPath + "/" + std::string(name);
    };
    if (!node.is_object()) {
        objectError(joined(unnamed),
                    "expected an object {\"name\": ...}, got " + describeJson(node));
        return nullptr;
    }
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        objectError(joined(unnamed), "object without a \"name\" (skipped with its children)");
        return nullptr;
    }
    const std::string path = joined(name->get_ref<const std::string&>());

    GameObject& object = GameObject::create(name->get<std::string>());
    if (!m_objects.try_emplace(path, &object).second) {
        m_sharedPaths.insert(path);
    }
    if (parent != nullptr) {
        object.transform().setParent(parent, false);
    }
    if (auto active = node.find("active"); active != node.end()) {
        if (active->is_boolean()) {
            if (!active->get<bool>()) {
                object.setActive(false);
            }
        } else {
            objectError(path, "\"active\": expected true or false, got " + describeJson(*active));
        }
    }
    if (auto tag = node.find("tag"); tag != node.end()) {
        if (tag->is_string()) {
            object.setTag(tag->get<std::string>());
        } else {
            objectError(path, "\"tag\": expected a string, got " + describeJson(*tag));
        }
    }
    for (const auto& [key, value] : node.items()) {
        if (!isObjectKey(key)) {
            objectError(path, "unknown key \"" + key + "\"");
        }
    }
    if (auto components = node.find("components"); components != node.end()) {
        addComponents(object, *components, path);
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            objectError(path, "\"children\": expected a list, got " + describeJson(*children));
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                buildObject((*children)[i], &object.transform(), path,
                            "children[" + std::to_string(i) + "]");
            }
        }
    }
    return &object;
}

void DocumentBuilder::addComponents(GameObject& object, const nlohmann::json& list,
                                    const std::string& objectPath) {
    if (!list.is_array()) {
        objectError(objectPath, "\"components\": expected a list, got " + describeJson(list));
        return;
    }
    // The transform goes first: other components (and the children) are placed through it.
    std::vector<std::pair<const nlohmann::json*, const ComponentTypeInfo*>> ordered;
    for (const auto& entry : list) {
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (type == entry.end() || !type->is_string()) {
            objectError(objectPath, "component without a \"type\": " + describeJson(entry));
            continue;
        }
        const ComponentTypeInfo* info = m_registry.find(type->get_ref<const std::string&>());
        if (info == nullptr) {
            objectError(objectPath,
                        "unknown component type \"" + type->get<std::string>() + "\" (skipped)");
            continue;
        }
        ordered.emplace_back(&entry, info);
    }
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const auto& item) { return item.second->isTransform; });
    for (const auto& [entry, info] : ordered) {
        addComponent(object, *entry, *info, objectPath);
    }
}

void DocumentBuilder::addComponent(GameObject& object, const nlohmann::json& entry,
                                   const ComponentTypeInfo& type, const std::string& objectPath) {
    Component* component = nullptr;
    try {
        component = &type.add(object);
    } catch (const std::exception& error) {
        objectError(objectPath, type.name + ": could not be added: " + error.what());
        return;
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "type" && type.field(key) == nullptr) {
            fieldError(objectPath, type.name, key, "unknown field");
        }
    }
    const Ref<Component> handle(component);
    for (const ComponentTypeInfo::Field& field : type.fields) {
        const auto value = entry.find(field.name);
        if (value == entry.end()) {
            continue;
        }
        if (!handle) {
            return; // a field's setter destroyed its own component
        }
        DocumentFieldReader reader(*this, objectPath, type.name, field.name, *value);
        try {
            field.apply(*handle.get(), reader);
        } catch (const std::exception& error) {
            reader.error(error.what());
        }
    }
}

void DocumentBuilder::resolveReferences() {
    std::vector<PendingReference> pending;
    pending.swap(m_references);
    for (PendingReference& reference : pending) {
        const auto found = m_objects.find(reference.target);
        GameObject* target = found == m_objects.end() ? nullptr : found->second.get();
        if (target == nullptr) {
            fieldError(reference.objectPath, reference.component, reference.field,
                       "reference \"" + reference.target + "\" names no object of this document");
            continue;
        }
        if (m_sharedPaths.contains(reference.target)) {
            fieldError(reference.objectPath, reference.component, reference.field,
                       "reference \"" + reference.target +
                           "\" names several objects; the first one is used");
        }
        Component* named = nullptr;
        if (!reference.componentType.empty()) {
            const ComponentTypeInfo* info = m_registry.find(reference.componentType);
            if (info == nullptr) {
                fieldError(reference.objectPath, reference.component, reference.field,
                           "reference names unknown component type \"" + reference.componentType +
                               "\"");
                continue;
            }
            named = info->find(*target);
            if (named == nullptr) {
                fieldError(reference.objectPath, reference.component, reference.field,
                           "\"" + reference.target + "\" has no " + reference.componentType);
                continue;
            }
        }
        bool assigned = false;
        try {
            assigned = reference.resolve(*target, named);
        } catch (const std::exception& error) {
            fieldError(reference.objectPath, reference.component, reference.field, error.what());
            continue;
        }
        if (!assigned) {
            fieldError(reference.objectPath, reference.component, reference.field,
                       "\"" + reference.target +
                           (named != nullptr
                                ? "\": its " + reference.componentType + " does not fit this field"
                                : "\" has no component that fits this field"));
        }
    }
}

} // namespace platform
