#pragma once

#include "platform/core/object_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

/// The root objects of the running game, in order. Loading a scene replaces every root that is
/// not marked to survive loads.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] int rootCount() const { return static_cast<int>(m_roots.size()); }
    [[nodiscard]] GameObject& root(int index) const;
    [[nodiscard]] std::vector<GameObject*> roots() const;

    /// First object active in the hierarchy named `name`, depth-first over the roots; a name with
    /// '/' is a path from a root.
    [[nodiscard]] GameObject* find(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::unique_ptr<GameObject> detachRoot(GameObject& object);
    void addRoot(std::unique_ptr<GameObject>&& object);

    std::string m_name;
    GameObjectList m_roots;
};

} // namespace platform
