#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AudioClip;
class ComponentRegistry;
class Font;
class GameObject;
class Material;
class Sprite;
class Template;
class Texture2D;
class Transform;

/// Assets by path without extension, relative to the asset root. Each kind has its own file
/// form, and a load succeeds only when a file of that kind exists:
///   picture (Sprite / Texture2D)  X.png
///   template                      X.prefab.json
///   audio clip                    X.wav, else X.ogg
///   material                      X.material.json
///   font                          X.ttf, else X.otf
/// Loads are cached by kind and path; absent or unreadable assets give null (unreadable ones
/// with one log line). Paths that leave the asset root (absolute, "..") give null and a log.
class Resources {
public:
    static void setRoot(std::string directory);
    [[nodiscard]] static const std::string& root();

    [[nodiscard]] static std::shared_ptr<Sprite> loadSprite(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Texture2D> loadTexture(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Template> loadTemplate(std::string_view path);
    [[nodiscard]] static std::shared_ptr<AudioClip> loadAudioClip(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Material> loadMaterial(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Font> loadFont(std::string_view path, int pointSize = 40);

    /// Builds a copy of the template. Under `parent` its local placement is kept as the
    /// template says (relative to the parent); without one it becomes a root object. Its
    /// components wake once the whole copy is built and its references are wired.
    static GameObject& instantiate(const Template& source, Transform* parent = nullptr);

    /// The component types templates (and the scene loader, by default) build with. The host
    /// fills it with the engine's and the game's types at start.
    [[nodiscard]] static ComponentRegistry& components();

    /// Drops cached assets nobody else holds any more; returns how many went.
    static int unloadUnused();
    /// Forgets every cached asset (those still held elsewhere stay alive with their holders).
    static void clearCache();
    [[nodiscard]] static int cachedCount();

private:
    struct State;
    static State& state();
    static void reportUnsafePath(std::string_view path);
};

} // namespace platform
