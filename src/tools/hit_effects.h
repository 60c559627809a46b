#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class ComponentRegistry;
class GameObject;
class Template;
} // namespace platform

namespace inkpass {

enum class HitType { Bullet = 1, Cannonball = 2, Axe = 4 };

/// Which effect template goes with which kind of hit (scene data; spawning picks by tag).
struct HitEffect {
    HitType hitType = HitType::Bullet;
    std::shared_ptr<platform::Template> effect;
};

/// Spawns hit effects under the object named "EffectsParent": a spark where enemies and
/// players are hit, a dirt burst anywhere else. The live instance is class-level.
class HitEffects : public platform::Behaviour {
public:
    /// Where the templates lie, below the templates' folder "Prefabs".
    static constexpr const char* kSparkPath = "Prefabs/Effects/HitEffects/Effect_Spark03";
    static constexpr const char* kDirtPath = "Prefabs/Effects/HitEffects/DirtBulletHit";
    static constexpr const char* kParentName = "EffectsParent";

    /// The live instance; null before one is created and after it is destroyed.
    [[nodiscard]] static HitEffects* Instance() { return _instance.get(); }

    platform::Ref<platform::GameObject> HitEffectsParent;
    std::vector<HitEffect> effects;

    void awake() override;
    void onDestroy() override;

    /// Copies the effect for `colliderTag` to `hitPoint`, its forward axis along `hitNormal`,
    /// under HitEffectsParent (keeping that placement). `hitType` does not change the choice.
    /// The copy destroys itself once its particles have played out.
    void PlayEffect(HitType hitType, std::string_view colliderTag, platform::Vector3 hitPoint,
                    platform::Vector3 hitNormal);

    /// The template path PlayEffect copies for a tag.
    [[nodiscard]] static const char* effectPathFor(std::string_view colliderTag);

private:
    static inline platform::Ref<HitEffects> _instance;
};

/// Scene-file fields: effects (a list of [hitType ("Bullet", "Cannonball", "Axe"), template
/// path]).
void registerHitEffects(platform::ComponentRegistry& registry);

} // namespace inkpass
