/*
 * Turns a '/'-separated path into a scene object by splitting it into segments and descending one
 * level per segment. The object found or created for one segment becomes the parent in which the
 * next is looked up. A missing segment ends the walk with nullptr unless building was requested.
 */
#include "framework/singleton_creator_behaviour.h"

#include "platform/core/transform.h"

namespace inkpass {

platform::GameObject* SingletonCreatorBehaviour::FindSceneObject(std::string_view path, bool build,
                                                                 bool dontDestory) {
    if (path.empty()) {
        return nullptr;
    }
    // Every '/' splits, so "a//b" has an empty middle segment, as a plain split gives.
    std::vector<std::string> segments;
    std::size_t begin = 0;
    while (true) {
        const std::size_t slash = path.find('/', begin);
        // Without a further slash, npos - begin is a huge count that substr clamps, so the last
        // segment takes the rest.
        segments.emplace_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos) {
            break;
        }
        begin = slash + 1;
    }
    return FindSceneObject(nullptr, segments, 0, build, dontDestory);
}

platform::GameObject*
SingletonCreatorBehaviour::FindSceneObject(platform::GameObject* root,
                                           const std::vector<std::string>& subPath, int index,
                                           bool build, bool dontDestory) {
    for (std::size_t i = static_cast<std::size_t>(index); i < subPath.size(); ++i) {
        const std::string& segment = subPath[i];
        platform::GameObject* found = nullptr;
        if (root == nullptr) {
            found = platform::Engine::current().scene().find(segment);
        } else {
            platform::Transform& parent = root->transform();
            for (int c = 0; c < parent.childCount(); ++c) {
                platform::GameObject& child = parent.getChild(c).gameObject();
                // Among children sharing a name, the lowest index wins.
                if (child.name() == segment) {
                    found = &child;
                    break;
                }
            }
        }
        if (found == nullptr && build) {
            found = &platform::GameObject::create(segment);
            if (root != nullptr) {
                found->transform().setParent(&root->transform(), true);
            }
            // Only an object created for the first segment is marked; for "Managers/Sound" with
            // Managers already there, a new Sound is parented but not marked itself.
            if (i == 0 && dontDestory && !mIsUnitTestMode) {
                platform::dontDestroyOnLoad(*found);
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        root = found;
    }
    return root;
}

} // namespace inkpass
