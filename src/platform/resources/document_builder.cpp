/*
 * Turns parsed object definitions into live objects in two passes. build recurses through the
 * tree, adding components and applying their fields, and records objects under their document
 * paths; resolveReferences then looks targets up in that record, so a reference may point to an
 * object built later. Errors raised here go through objectError, which counts them, and the
 * failing part is skipped while the rest continues.
 */
#include "platform/resources/document_builder.h"

#include "platform/core/debug_log.h"
#include "platform/core/transform.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/document_field_reader.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace platform {

DocumentBuilder::DocumentBuilder(const ComponentRegistry& registry, std::string file, bool report)
    : m_registry(registry), m_file(std::move(file)), m_report(report) {}

void DocumentBuilder::objectError(const std::string& objectPath, std::string_view message) {
    // Counted before the report check, so errorCount() also covers builders that log nothing.
    ++m_errors;
    if (!m_report) {
        return;
    }
    Debug::logError(objectErrorLine(m_file, objectPath, message));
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

GameObject& DocumentBuilder::build(const ObjectDef& def, Transform* parent) {
    GameObject& object = GameObject::create(def.name);
    // The first object keeps a path: when three share "A/B", lookups find the first and the path
    // is marked as shared.
    if (!m_objects.try_emplace(def.path, &object).second) {
        m_sharedPaths.insert(def.path);
    }
    // A transform type takes over before the object is placed: taking over under a parent
    // would turn the plain transform's place into an anchored position, so a rect that leaves
    // out its anchored position would not get the default one. The parser put them first.
    const auto firstOther =
        std::find_if_not(def.components.begin(), def.components.end(),
                         [](const ComponentDef& component) { return component.isTransform; });
    // With a transform followed by two other components, firstOther is index 1: this loop adds
    // index 0 and the later one adds 1 and 2.
    for (auto component = def.components.begin(); component != firstOther; ++component) {
        addComponent(object, *component, def.path);
    }
    if (parent != nullptr) {
        object.transform().setParent(parent, false);
    }
    if (!def.active) {
        object.setActive(false);
    }
    if (def.hasTag) {
        object.setTag(def.tag);
    }
    for (auto component = firstOther; component != def.components.end(); ++component) {
        addComponent(object, *component, def.path);
    }
    // Children come last, so this object has been given its components and its place before they
    // attach to its transform.
    for (const ObjectDef& child : def.children) {
        build(child, &object.transform());
    }
    return object;
}

void DocumentBuilder::addComponent(GameObject& object, const ComponentDef& def,
                                   const std::string& objectPath) {
    const ComponentTypeInfo* type = m_registry.find(def.type);
    if (type == nullptr) {
        objectError(objectPath, "unknown component type \"" + def.type + "\" (skipped)");
        return; // registered when the document loaded, gone since
    }
    Component* component = nullptr;
    try {
        // A throwing add costs this one component; the object and its other components are still
        // built.
        component = &type->add(object);
    } catch (const std::exception& error) {
        objectError(objectPath, type->name + ": could not be added: " + error.what());
        return;
    }
    // Tracks the component through the loop, since a raw pointer would not show that a setter had
    // destroyed it.
    const Ref<Component> handle(component);
    // In the type's field order, which may matter to its setters.
    for (const ComponentTypeInfo::Field& field : type->fields) {
        // Document fields the type does not list are passed over here, and of two with the same
        // name the first counts.
        const auto value = std::find_if(def.fields.begin(), def.fields.end(),
                                        [&](const FieldDef& f) { return f.name == field.name; });
        if (value == def.fields.end()) {
            continue;
        }
        if (!handle) {
            return; // a field's setter destroyed its own component
        }
        DocumentFieldReader reader(*this, objectPath, type->name, field.name, value->value);
        // A throwing setter is reported for its field, and the loop goes on to the next one.
        try {
            field.apply(*handle.get(), reader);
        } catch (const std::exception& error) {
            reader.error(error.what());
        }
    }
}

void DocumentBuilder::resolveReferences() {
    std::vector<PendingReference> pending;
    // Taking the list out leaves the member empty, so a second call does not wire the same
    // references again, and additions made by a resolve callback cannot disturb this loop.
    pending.swap(m_references);
    for (PendingReference& reference : pending) {
        const auto found = m_objects.find(reference.target);
        GameObject* target = found == m_objects.end() ? nullptr : found->second.get();
        if (target == nullptr) {
            fieldError(reference.objectPath, reference.component, reference.field,
                       "reference \"" + reference.target + "\" names no object of this document");
            continue;
        }
        // Ambiguity counts as an error but does not stop the wiring.
        if (m_sharedPaths.contains(reference.target)) {
            fieldError(reference.objectPath, reference.component, reference.field,
                       "reference \"" + reference.target +
                           "\" names several objects; the first one is used");
        }
        // Stays null when the reference names no component type, leaving the choice to resolve;
        // the last message below relies on that too.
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
