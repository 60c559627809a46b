/*
 * Each frame the screen's size and safe area are compared with those of the last fit, and a
 * difference starts a new one. A fit takes the parent's rect in window pixels, turns the safe area
 * into fractions of it and writes these as the panel's anchors, on the axes whose conform flag is
 * set. The flags are not part of the comparison, so a flag changed while running shows at the next
 * fit or after a direct call of fit().
 */
#include "tools/safe_area_fitter.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace inkpass {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

// A parent spanning x 0 to 1000 and a safe area from 50 to 950 give x anchors 0.05 and 0.95. A
// parent without width or height gets 0 for both anchors of that axis instead of a division by
// zero.
Rect SafeAreaFitter::anchorsFor(Rect parent, Rect safe) {
    const auto fraction = [](float value, float start, float length) {
        return length > 0 ? std::clamp((value - start) / length, 0.0F, 1.0F) : 0.0F;
    };
    const float x0 = fraction(safe.xMin(), parent.x, parent.width);
    const float y0 = fraction(safe.yMin(), parent.y, parent.height);
    const float x1 = fraction(safe.xMax(), parent.x, parent.width);
    const float y1 = fraction(safe.yMax(), parent.y, parent.height);
    return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void SafeAreaFitter::update() {
    const Rect safe = platform::Screen::safeArea();
    if (safe != m_fittedSafe || platform::Screen::width() != m_fittedWidth ||
        platform::Screen::height() != m_fittedHeight) {
        fit();
    }
}

void SafeAreaFitter::fit() {
    // A panel at the root has a null parent, which the cast passes on as null, so it ends in the
    // warning below too.
    auto* rt = dynamic_cast<platform::RectTransform*>(&transform());
    auto* parent = rt != nullptr ? dynamic_cast<platform::RectTransform*>(rt->parent()) : nullptr;
    if (parent == nullptr) {
        platform::Debug::logWarning(
            "SafeAreaFitter: the panel and its parent need a RectTransform; nothing fitted", this);
        m_fittedSafe = platform::Screen::safeArea(); // said once, until something changes
        m_fittedWidth = platform::Screen::width();
        m_fittedHeight = platform::Screen::height();
        return;
    }
    m_fittedSafe = platform::Screen::safeArea();
    m_fittedWidth = platform::Screen::width();
    m_fittedHeight = platform::Screen::height();
    // The parent's rect on screen (for UI, world space is window pixels).
    Vector3 corners[4];
    parent->getWorldCorners(corners);
    const Rect parentOnScreen =
        Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    const Rect anchors = anchorsFor(parentOnScreen, m_fittedSafe);
    const Vector2 min = rt->anchorMin();
    const Vector2 max = rt->anchorMax();
    rt->setAnchorMin({conformX ? anchors.xMin() : min.x, conformY ? anchors.yMin() : min.y});
    rt->setAnchorMax({conformX ? anchors.xMax() : max.x, conformY ? anchors.yMax() : max.y});
    const Vector2 size = rt->sizeDelta();
    const Vector2 position = rt->anchoredPosition();
    // With zero offsets the panel's edges lie exactly on its anchors; an axis that does not
    // conform keeps its own layout.
    rt->setSizeDelta({conformX ? 0 : size.x, conformY ? 0 : size.y});
    rt->setAnchoredPosition({conformX ? 0 : position.x, conformY ? 0 : position.y});
}

void registerSafeAreaFitter(platform::ComponentRegistry& registry) {
    registry.add<SafeAreaFitter>("SafeAreaFitter")
        .field("conformX", &SafeAreaFitter::conformX)
        .field("conformY", &SafeAreaFitter::conformY);
}

} // namespace inkpass
