#pragma once

#include <string_view>
#include <type_traits>

namespace inkpass {

/// Names the hierarchy path ("Managers/Sound") of the object that must hold a scene-component
/// singleton. A class declares it as
///     static constexpr SingletonBehaviourPath kSingletonBehaviourPath{"Managers/Sound"};
/// (a type derived from this one serves too).
class SingletonBehaviourPath {
public:
    constexpr explicit SingletonBehaviourPath(std::string_view pathInHierarchy)
        : strPathInHierarchy(pathInHierarchy) {}

    [[nodiscard]] constexpr std::string_view PathInHierarchy() const { return strPathInHierarchy; }

private:
    std::string_view strPathInHierarchy;
};

/// T (or a base of T) declares a path.
template <class T>
concept HasSingletonBehaviourPath = requires {
    T::kSingletonBehaviourPath;
}
&&std::is_base_of_v<SingletonBehaviourPath,
                    std::remove_cvref_t<decltype(T::kSingletonBehaviourPath)>>;

} // namespace inkpass
