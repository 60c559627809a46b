/*
 * Spawns a one-shot particle effect where something was hit. Waking publishes the instance and
 * looks up the parent for the copies; each hit then loads a template chosen by the collider's tag,
 * places a copy and hands its lifetime to EndWithParticles. Registration reads the effects list
 * from the scene file.
 */
#include "tools/hit_effects.h"

#include "framework/log.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"
#include "tools/end_with_particles.h"

namespace inkpass {

void HitEffects::awake() {
    // The last instance to wake wins, which is why onDestroy clears the pointer only if it is
    // still its own.
    _instance = this;
    HitEffectsParent = platform::GameObject::find(kParentName);
}

void HitEffects::onDestroy() {
    // A newer instance may have taken over; it stays.
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

const char* HitEffects::effectPathFor(std::string_view colliderTag) {
    // Exact, case-sensitive match: "enemy" gives the spark, "Enemy" or an empty tag the dirt.
    return colliderTag == "enemy" || colliderTag == "player" ? kSparkPath : kDirtPath;
}

void HitEffects::PlayEffect(HitType /*hitType*/, std::string_view colliderTag,
                            platform::Vector3 hitPoint, platform::Vector3 hitNormal) {
    const std::shared_ptr<platform::Template> source =
        platform::Resources::loadTemplate(effectPathFor(colliderTag));
    if (!source) {
        Log::DY("打击效果未创建成功");
        return;
    }
    platform::GameObject& copy = platform::Resources::instantiate(*source);
    copy.transform().setPosition(hitPoint);
    copy.transform().setLocalRotation(platform::Quaternion::lookRotation(hitNormal));
    platform::GameObject* parent = HitEffectsParent.get();
    // Parenting comes last and with true, so the copy keeps the world pose just set; without a
    // parent object it stays at the scene's top level.
    copy.transform().setParent(parent != nullptr ? &parent->transform() : nullptr, true);
    copy.addComponent<EndWithParticles>();
}

void registerHitEffects(platform::ComponentRegistry& registry) {
    registry.add<HitEffects>("HitEffects")
        .field("effects", [](HitEffects& hits, platform::FieldReader& reader) {
            // Filled aside and moved in only if the whole list reads well, so one bad entry leaves
            // the component's list as it was.
            std::vector<HitEffect> effects;
            bool allRead = true;
            const bool isList = reader.forEachElement([&](platform::FieldReader& entry) {
                HitEffect effect;
                int part = 0;
                const bool isPair = entry.forEachElement([&](platform::FieldReader& value) {
                    if (part == 0) {
                        const auto type = value.readChoice({"Bullet", "Cannonball", "Axe"});
                        // Must keep the order of the names above, since the choice is an index:
                        // "Cannonball" is 1.
                        constexpr HitType kTypes[] = {HitType::Bullet, HitType::Cannonball,
                                                      HitType::Axe};
                        if (type) {
                            effect.hitType = kTypes[*type];
                        } else {
                            allRead = false;
                        }
                    } else if (part == 1) {
                        effect.effect = value.readTemplate();
                        allRead = allRead && effect.effect != nullptr;
                    }
                    // Counts surplus values too, so a third element makes part 3 and the entry is
                    // rejected below.
                    ++part;
                });
                if (!isPair) {
                    allRead = false; // logged by the reader
                } else if (part != 2) {
                    entry.error("expected [hitType, template path]");
                    allRead = false;
                }
                effects.push_back(std::move(effect));
            });
            if (isList && allRead) {
                hits.effects = std::move(effects);
            }
        });
}

} // namespace inkpass
