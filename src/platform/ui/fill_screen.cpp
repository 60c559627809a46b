/*
 * Stretches a RectTransform over the whole window, whatever the size of its parent.
 * FillScreen::fit() refreshes the root's canvas first, then hands the window's box to
 * placeOnScreen(), which works out offsets in the parent's space.
 */
#include "platform/ui/fill_screen.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void placeOnScreen(RectTransform& rect, Rect screen) {
    rect.setAnchorMin({0.0F, 0.0F});
    rect.setAnchorMax({1.0F, 1.0F});
    rect.setPivot({0.5F, 0.5F});
    const Transform* parent = rect.parent();
    Vector3 low{screen.xMin(), screen.yMin(), 0.0F};
    Vector3 high{screen.xMax(), screen.yMax(), 0.0F};
    Rect area{};
    // Under a canvas of 1080 x 1920 units with scale 0.5, centred in an 800 x 960 window, the
    // corners map to (-800, -960) and (800, 960). The size is then 1600 x 1920, and sizeDelta
    // (520, 0).
    if (parent != nullptr) {
        low = parent->inverseTransformPoint(low);
        high = parent->inverseTransformPoint(high);
        if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent)) {
            area = parentRect->rect();
        }
    }
    const Vector2 size{high.x - low.x, high.y - low.y};
    const Vector2 centre{(low.x + high.x) * 0.5F, (low.y + high.y) * 0.5F};
    // The stretched anchors already supply the parent's size, so just the difference is set.
    // Without a parent rect the area is empty and the whole size goes in.
    rect.setSizeDelta(size - area.size());
    rect.setAnchoredPosition(centre - area.center());
}

void FillScreen::fit() {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (rect == nullptr) {
        Debug::logWarning("FillScreen: needs a RectTransform; nothing fitted", this);
        // Stops update() from repeating the warning; enabling the component again runs fit()
        // again.
        setEnabled(false); // said once
        return;
    }
    // The canvas first: a resize this frame must not leave the backdrop a frame behind.
    if (auto* canvas = transform().root().gameObject().getComponent<Canvas>()) {
        canvas->refreshLayout();
    }
    placeOnScreen(*rect, {0.0F, 0.0F, static_cast<float>(Screen::width()),
                          static_cast<float>(Screen::height())});
}

void registerFillScreen(ComponentRegistry& registry) {
    registry.add<FillScreen>("FillScreen");
}

} // namespace platform
