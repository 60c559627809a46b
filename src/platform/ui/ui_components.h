#pragma once

namespace platform {

class ComponentRegistry;

/// Scene-file fields of RectTransform: anchorMin, anchorMax, pivot, sizeDelta,
/// anchoredPosition, rotation (z degrees), scale.
void registerRectTransform(ComponentRegistry& registry);
void registerCanvas(ComponentRegistry& registry);
void registerImage(ComponentRegistry& registry);
void registerRawImage(ComponentRegistry& registry);
void registerText(ComponentRegistry& registry);
void registerButton(ComponentRegistry& registry);
void registerParticleEffect(ComponentRegistry& registry);
void registerInputField(ComponentRegistry& registry);
void registerFillScreen(ComponentRegistry& registry);

/// All of the above, in that order (the engine's component list calls this).
void registerUiComponents(ComponentRegistry& registry);

} // namespace platform
