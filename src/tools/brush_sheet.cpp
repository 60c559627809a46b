/*
 * Builds a static sample sheet once, at start: the brush looks are loaded first, then each brush
 * id gets a label, an ink line and a tip picture as children of this object. The id ties a row
 * together, picking the name, the look and the sprite path. The ink line gets made-up timestamps,
 * so a whole stroke is laid down in one call.
 */
#include "tools/brush_sheet.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/ink_stroke.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include <string>

namespace inkpass {
namespace {

// The names the rows show, by brush id (the catalogue's "name" is for people reading it).
const char* const kNames[] = {"0 pencil",       "1 marker",        "2 crayon",
                              "3 paint brush",  "4 feather quill", "5 star wand",
                              "6 fountain pen", "7 chalk",         "8 spray can"};

// Parents first with false, so the position and size set afterwards are plain values in the
// parent's space.
platform::RectTransform& child(platform::Transform& parent, const std::string& name,
                               platform::Vector2 at, platform::Vector2 size) {
    platform::GameObject& object = platform::GameObject::createWith<platform::RectTransform>(name);
    auto& rt = static_cast<platform::RectTransform&>(object.transform());
    rt.setParent(&parent, false);
    rt.setAnchoredPosition(at);
    rt.setSizeDelta(size);
    return rt;
}

} // namespace

void BrushSheet::start() {
    m_looks.load();
    const int rows = std::size(kNames);
    // Centres the rows on this object: nine rows of 150 put the first at y = 600 and the last at
    // -600.
    const float top = rowHeight * static_cast<float>(rows - 1) * 0.5F;
    for (int id = 0; id < rows; ++id) {
        const float y = top - rowHeight * static_cast<float>(id);
        auto& label = child(transform(), std::string("Label") + std::to_string(id), {-330, y},
                            {300, rowHeight});
        auto& text = label.gameObject().addComponent<platform::Text>();
        text.setText(kNames[id]);
        text.setFontSize(40);
        text.setColor({0.23F, 0.2F, 0.33F, 1.0F});
        text.setAlignment(platform::TextAnchor::MiddleLeft);

        auto& line = child(transform(), std::string("Line") + std::to_string(id), {0, y}, {0, 0});
        auto& ink = line.gameObject().addComponent<platform::InkStroke>();
        ink.begin(m_looks.look(id));
        // Along a wave, slow at both ends and fast in the middle: 4 units a point.
        const int points = static_cast<int>(lineLength / 4.0F);
        // Stroke time is simulated, not read from a clock. A 4-unit step takes about 0.027 s at
        // the ends (150 units a second) and 0.0027 s in the middle (1500). Only the horizontal
        // step counts.
        double time = 0.0;
        for (int i = 0; i <= points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(points);
            const float x = -170.0F + lineLength * t;
            // One and a half periods, so the wave is back at zero at t = 1, where the tip picture
            // sits.
            const float wave = std::sin(t * 6.2831853F * 1.5F) * rowHeight * 0.28F;
            const float speed = 150.0F + 1350.0F * std::sin(t * 3.14159265F); // units a second
            ink.addPoint({x, wave}, lineColor, time);
            time += 4.0 / speed;
        }

        auto& tip = child(transform(), std::string("Tip") + std::to_string(id),
                          {-170.0F + lineLength, y}, {160, 160});
        // The pivot is near the lower left corner, 17.6 units in on both axes at size 160, and
        // that point goes to the line's end.
        tip.setPivot({0.11F, 0.11F});
        auto& picture = tip.gameObject().addComponent<platform::Image>();
        picture.setSprite(platform::Resources::loadSprite("UI/brush_" + std::to_string(id)));
        picture.setRaycastTarget(false);
    }
}

void registerBrushSheet(platform::ComponentRegistry& registry) {
    registry.add<BrushSheet>("BrushSheet")
        .field("lineColor", &BrushSheet::lineColor)
        .field("rowHeight", &BrushSheet::rowHeight)
        .field("lineLength", &BrushSheet::lineLength);
}

} // namespace inkpass
