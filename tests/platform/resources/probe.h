/*
 * Gives the resource tests a component with many kinds of field, and a function that binds
 * document field names to them. A test calls registerProbes on the registry its loader uses, loads
 * a document that names "Probe", then reads the public members directly. awake copies the names of
 * the referenced objects, which lets a test tell references wired before wake-up from ones wired
 * later.
 */
#pragma once

#include "platform/core/core.h"
#include "platform/registry/component_registry.h"
#include "platform/render/sprite.h"

#include <memory>
#include <string>

namespace resourcestest {

/// A component with one field of each kind a document can hold; some go through setters, the
/// others straight into data members.
class Probe : public platform::Behaviour {
public:
    void setSpeed(float speed) { m_speed = speed; }
    void setLabel(const std::string& label) { m_label = label; }
    void setTint(platform::Color tint) { m_tint = tint; }
    void setTarget(platform::Ref<platform::GameObject> target) { m_target = target; }

    void awake() override {
        // What the references read at wake-up time.
        m_targetAtAwake = m_target ? m_target->name() : "";
        m_peerAtAwake = m_peer ? m_peer->name() : "";
    }

    float m_speed = 1.0F;
    int m_count = 0;
    std::string m_label;
    platform::Color m_tint = platform::Color::white();
    platform::Color32 m_shade{1, 2, 3, 4};
    platform::Vector2 m_offset;
    // Outside the choice indices, so an unset mode differs from "simple", which is 0.
    int m_mode = -1;
    std::vector<float> m_weights;
    platform::Ref<platform::GameObject> m_target;
    platform::Ref<Probe> m_peer;
    std::shared_ptr<platform::Sprite> m_sprite;
    std::string m_targetAtAwake;
    std::string m_peerAtAwake;
};

/// Marks an object; references to it by component type find it.
class Marker : public platform::Behaviour {};

inline void registerProbes(platform::ComponentRegistry& registry) {
    registry.add<Probe>("Probe")
        .field("speed", &Probe::setSpeed)
        .field("count", &Probe::m_count)
        .field("label", &Probe::setLabel)
        .field("tint", &Probe::setTint)
        .field("offset", &Probe::m_offset)
        .field("shade", &Probe::m_shade)
        .field("target", &Probe::setTarget)
        .field("peer", &Probe::m_peer)
        .field("sprite", &Probe::m_sprite)
        .field("mode",
               [](Probe& p, platform::FieldReader& r) {
                   // The choice comes back as its index in the list, so "sliced" stores 1. Without
                   // a result m_mode keeps its value.
                   if (auto mode = r.readChoice({"simple", "sliced"})) {
                       p.m_mode = *mode;
                   }
               })
        .field("weights", [](Probe& p, platform::FieldReader& r) {
            r.forEachElement([&p](platform::FieldReader& element) {
                if (auto w = element.readFloat()) {
                    // Elements that give no float are left out, so later ones move up a place.
                    p.m_weights.push_back(*w);
                }
            });
        });
    registry.add<Marker>("Marker");
}

} // namespace resourcestest
