/*
 * Turns scene lookups by child index or name into plain pointers, parses integers from text, and
 * sets up colliders. The indexed getters pass through the header's OnChild to GetSceneObject,
 * which holds the one range check, so a bad index and a missing component both reach the caller as
 * nullptr. Nothing is cached: each lookup walks the scene again.
 */
#include "framework/extentions.h"
#include "platform/ui/input_field.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <chrono>
#include <limits>

namespace inkpass {

void Extentions::SetActive(platform::Image& img, bool isValue) {
    img.gameObject().setActive(isValue);
}

void Extentions::SetActioe(platform::Transform& tf, bool isValue) {
    tf.gameObject().setActive(isValue);
}

// Trims blanks from both ends, takes one sign, then demands digits up to the end. " -12 " gives
// -12, while "1 2" and "+-3" give the default.
int Extentions::TryParseInt(std::string_view s, int defaultResult) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && blank(s[begin])) {
        ++begin;
    }
    while (end > begin && blank(s[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (s[begin] == '+' || s[begin] == '-')) {
        negative = s[begin] == '-';
        ++begin;
    }
    // Catches empty text, blanks alone and a lone sign, which would otherwise come out of the loop
    // as 0.
    if (begin == end) {
        return defaultResult;
    }
    // Accumulate as a negative number: int's range is one larger on that side.
    constexpr long long kMin = std::numeric_limits<int>::min();
    long long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') {
            return defaultResult;
        }
        // The range check after each digit keeps value at kMin or above, so the next
        // multiplication by ten cannot overflow long long.
        value = value * 10 - (c - '0');
        if (value < kMin) {
            return defaultResult;
        }
    }
    if (!negative) {
        value = -value;
        // "2147483648" passes the loop, since its negative fits int, and is turned down here;
        // "-2147483648" skips this branch and is returned.
        if (value > std::numeric_limits<int>::max()) {
            return defaultResult;
        }
    }
    return static_cast<int>(value);
}

platform::GameObject* Extentions::GetSceneObject(platform::GameObject& go, int index) {
    const platform::Transform& tf = go.transform();
    // Checked before getChild, so callers may probe an index without knowing the child count.
    if (index < 0 || index >= tf.childCount()) {
        return nullptr;
    }
    return &tf.getChild(index).gameObject();
}

platform::Image* Extentions::GetImage(platform::GameObject& go, int index) {
    return OnChild<platform::Image>(go, index);
}

platform::Image* Extentions::GetImage(platform::Image& img, int index) {
    return OnChild<platform::Image>(img.gameObject(), index);
}

platform::Button* Extentions::GetButton(platform::GameObject& go, int index) {
    return OnChild<platform::Button>(go, index);
}

platform::Text* Extentions::GetText(platform::GameObject& go, int index) {
    return OnChild<platform::Text>(go, index);
}

platform::Text* Extentions::GetText(platform::Button& btn, int index) {
    return OnChild<platform::Text>(btn.gameObject(), index);
}

platform::InputField* Extentions::GetInputField(platform::GameObject& go, int index) {
    return OnChild<platform::InputField>(go, index);
}

platform::Collider2D* Extentions::GetCollider2D(platform::GameObject& go) {
    return go.getComponent<platform::Collider2D>();
}

platform::Image* Extentions::FindImage(platform::Transform& tf, std::string_view name) {
    return Find<platform::Image>(tf, name);
}

platform::GameObject* Extentions::FindSceneObject(platform::Transform& tf, std::string_view name) {
    platform::Transform* child = tf.find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void Extentions::SetCollider2DEnable(platform::GameObject& go, bool isValue) {
    if (platform::Collider2D* collider = GetCollider2D(go)) {
        collider->setEnabled(isValue);
    }
}

void Extentions::AddCollider2D(platform::GameObject& go, bool set_enable, float width,
                               float height) {
    // Adds a collider without looking for an existing one, so a repeated call asks for another.
    auto& collider = go.addComponent<platform::BoxCollider2D>();
    if (set_enable) {
        collider.setEnabled(true);
        collider.setSize({width, height});
    }
}

std::uint64_t Extentions::ClockSeed() {
    // The wall clock alone repeats within a millisecond (and always under a fixed test clock).
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The cast to unsigned comes first so that the product wraps instead of overflowing a signed
    // type. The product is formed before the XOR, which mixes in the steady ticks.
    return static_cast<std::uint64_t>(platform::Clock::unixMillis()) * 0x9E3779B97F4A7C15ULL ^
           static_cast<std::uint64_t>(ticks);
}

} // namespace inkpass
