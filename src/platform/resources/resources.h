#pragma once

#include "platform/render/picture_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AssetFetcher;
class AudioClip;
struct LayerShares;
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
///   picture (Sprite / Texture2D)  X.webp, else X.png, else X.stack.json: {"layers": [paths of
///                                 pictures of one size, bottom first]}, drawn one over another
///   template                      X.prefab.json
///   audio clip                    X.wav, else X.ogg
///   material                      X.material.json
///   font                          X.ttf, else X.otf
/// Loads are cached by kind and path; absent or unreadable assets give null (unreadable ones
/// with one log line). Paths that leave the asset root (absolute, "..") give null and a log.
///
/// A root may list picture files that come later (later.json, see LaterFiles: the browser
/// build's level pictures): the first prefetch or load of such a picture fetches them. A
/// prefetch is decoded once they are here; a load before that gives a transparent texture of
/// the picture's size at once, and its pixels when the files arrive (a file that fails to
/// arrive is logged and fetched again at the picture's next prefetch or load).
class Resources {
public:
    /// How many of a picture's pixels to keep. Screen: at the screen scale (setScreenScale),
    /// for big pictures the game draws at their design size and never larger (a level's
    /// pictures): a 540-wide window keeps a quarter of a 1080² picture's pixels, scaled as the
    /// renderer would scale them when drawing, so they show the same. The texture then has
    /// the kept pixels (and so has its sprite's rect); where it is drawn does not change.
    enum class PictureSize { Full, Screen };
    /// When a prefetched picture is wanted. Later (the next level's): decoded one at a time
    /// and behind any other picture, so the memory a decode takes never adds up. Hidden (shown
    /// only by objects that start inactive, a closed panel's): its load gives at once a
    /// texture of the picture's size, read from the file's header, whose pixels are decoded
    /// one at a time behind every other picture once the first frame is up (decodeHidden), or
    /// made when first looked at (drawn, read), whichever comes first; so nothing the first
    /// frame does not show holds it up, and nothing ever shows or reads pixels not yet there.
    /// A missing or unreadable file still gives a null load, as Soon would. Where pictures
    /// are decoded on no worker (a build without threads), Hidden is Soon.
    enum class Wanted { Soon, Later, Hidden };

    static void setRoot(std::string directory);
    [[nodiscard]] static const std::string& root();

    [[nodiscard]] static std::shared_ptr<Sprite> loadSprite(std::string_view path,
                                                            PictureSize size = PictureSize::Full);
    [[nodiscard]] static std::shared_ptr<Texture2D>
    loadTexture(std::string_view path, PictureSize size = PictureSize::Full);
    [[nodiscard]] static std::shared_ptr<Template> loadTemplate(std::string_view path);
    [[nodiscard]] static std::shared_ptr<AudioClip> loadAudioClip(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Material> loadMaterial(std::string_view path);
    [[nodiscard]] static std::shared_ptr<Font> loadFont(std::string_view path, int pointSize = 40);

    /// Starts decoding the picture at `path` on a worker thread, so that a later loadSprite or
    /// loadTexture of it finds its pixels ready (the texture is made then, by that call). Does
    /// nothing for a picture already loaded or on its way, or a path that names no picture.
    static void prefetchPicture(std::string_view path, PictureSize size = PictureSize::Full,
                                Wanted wanted = Wanted::Soon);
    /// Gives up a prefetch of `path` that will not be loaded after all (its pixels go).
    static void dropPrefetched(std::string_view path, PictureSize size = PictureSize::Full);
    /// Window pixels per design pixel for PictureSize::Screen, at most 1 (the host sets it from
    /// the window's width and the canvas's design width; 1 until then). Pictures loaded at
    /// another scale stay as they are; later loads use the new one.
    static void setScreenScale(float scale);
    [[nodiscard]] static float screenScale();
    /// Pictures prefetched and not loaded yet.
    [[nodiscard]] static int prefetchedCount();
    /// The first frame is up: hidden pictures (Wanted::Hidden) loaded so far, and those loaded
    /// from now on, are decoded on the workers behind every other picture. The host calls it
    /// once it has drawn its first frame and goes on; until then they are made when first
    /// looked at. A setRoot starts over (the next root's first frame calls it again).
    static void decodeHidden();
    /// Hands hidden pictures whose decoding finished to their textures, and gives up those
    /// whose textures went. The host calls it every frame.
    static void fillHidden();
    /// Hidden pictures loaded whose pixels are not there yet.
    [[nodiscard]] static int hiddenPendingCount();
    /// Pictures decoded so far in this process (each file, or stack of them, made into pixels
    /// on any thread; decodes given up midway do not count): what tests count.
    [[nodiscard]] static int picturesDecoded();
    /// Replaces the platform's fetcher of later files (tests); null fetches nothing.
    static void setFetcher(std::unique_ptr<AssetFetcher> fetcher);
    /// Later files being fetched now.
    [[nodiscard]] static int fetchingCount();

    /// Builds a copy of the template. Under `parent` its local placement is kept as the
    /// template says (relative to the parent); without one it becomes a root object. Its
    /// components wake once the whole copy is built and its references are wired.
    static GameObject& instantiate(const Template& source, Transform* parent = nullptr);

    /// The component types templates (and the scene loader, by default) build with. The host
    /// fills it with the engine's and the game's types at start.
    [[nodiscard]] static ComponentRegistry& components();

    /// Drops cached assets nobody else holds any more; returns how many went.
    static int unloadUnused();
    /// Forgets every cached asset (those still held elsewhere stay alive with their holders)
    /// and every prefetched picture.
    static void clearCache();
    [[nodiscard]] static int cachedCount();

private:
    struct State;
    static State& state();
    static void reportUnsafePath(std::string_view path);
    /// The picture files `path` is drawn from (one, or a stack's layers); empty and logged
    /// when a stack is malformed, empty and silent when there is no picture.
    /// `layerPaths`, when given, gets a stack's layer paths (bottom first; nothing for a
    /// picture that is no stack).
    static std::vector<std::filesystem::path>
    pictureFiles(std::string_view path, std::vector<std::string>* layerPaths = nullptr);
    /// The cache and prefetch key of `path` at `size` (the scale is part of a Screen key).
    static std::string pictureKey(std::string_view path, PictureSize size);
    /// True when all of `files` are in the root; fetches those of them that come later and
    /// are not on their way yet.
    static bool fetchLater(const std::vector<std::filesystem::path>& files);
    /// A later file arrived or failed to: hands over the pictures it completes.
    static void fileFetched(const std::string& relative, const std::string& error,
                            unsigned generation);
    /// makePicture (resources_state.h), counted in picturesDecoded.
    static DecodedPicture decodePicture(const std::vector<std::filesystem::path>& files,
                                        const std::string& stack, float scale,
                                        const DecodeStop& stop, const LayerShares& shares);
    /// Notes a hidden prefetch of `key`; false when it must be an ordinary one instead (no
    /// workers, files to come, a header that says the file cannot be decoded).
    static bool prefetchHidden(const std::string& key, std::string_view path,
                               const std::vector<std::filesystem::path>& files, float scale);
    /// The texture of a hidden picture prefetched under `key`, its pixels to come; null when
    /// `key` has no hidden prefetch.
    static std::shared_ptr<Texture2D> loadHidden(const std::string& key, std::string_view path);
    /// Hands a hidden picture's decode to the workers, as idle work.
    static void queueHidden(const std::string& key);
    /// The pixels of a hidden picture's texture (which holds `ticket`), looked at before they
    /// arrived: its decode, finished, under way or made here; made from `files` when the
    /// picture is no longer in the cache.
    static DecodedPicture hiddenPixels(const std::string& key, std::uint64_t ticket,
                                       const std::vector<std::filesystem::path>& files,
                                       const std::string& stack, float scale);
    /// Forgets hidden pictures whose textures went, and their decodes.
    static void dropGoneHidden();
    /// The transparent stand-in of a loaded picture whose files are on their way.
    static std::shared_ptr<Texture2D> standIn(const std::string& key, std::string_view path,
                                              std::vector<std::filesystem::path> files,
                                              float scale);
};

} // namespace platform
