/*
 * Loads assets by path below one root directory and keeps each kind in its own cache, all in the
 * single State that state() returns. A loader tries its cache first, then the path check, then the
 * file, and a null result is not cached, so the next call tries again. Pictures take a longer way:
 * prefetchPicture leaves the work with the decoder, the hidden map or the arriving map, and
 * loadTexture collects it from whichever holds the key. Prefetch, load and drop meet only because
 * each builds that key with pictureKey. Changing the root empties the caches and the prefetches
 * together.
 */
#include "platform/resources/resources.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"
#include "platform/registry/component_registry.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/asset_path.h"
#include "platform/resources/document_builder.h"
#include "platform/resources/document_field_reader.h"
#include "platform/resources/document_parser.h"
#include "platform/resources/material.h"
#include "platform/resources/object_def.h"
#include "platform/resources/picture_stack.h"
#include "platform/resources/resources_state.h"
#include "platform/resources/template.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

// Built at the first call, so code that runs during static initialisation elsewhere can already
// use it.
Resources::State& Resources::state() {
    static State instance;
    return instance;
}

void Resources::reportUnsafePath(std::string_view path) {
    Debug::logError("Resources: \"" + std::string(path) + "\" is not a path inside the asset root");
}

namespace {

// "ui/icons/coin" gives "coin"; a path without a slash is returned whole.
std::string leafName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// Parses a JSON asset file; null (logged) when it is not JSON.
std::optional<nlohmann::json> readJsonAsset(const std::filesystem::path& file,
                                            const std::string& shownName) {
    std::string readError;
    auto text = readTextFile(file, kMaxDocumentBytes, readError);
    if (!text) {
        Debug::logError(shownName + ": " + readError);
        return std::nullopt;
    }
    // Both failures are logged here with the asset's shown name, so callers just return on an
    // empty result and add no second message.
    std::string error;
    auto parsed = parseJsonDocument(*text, error);
    if (!parsed) {
        Debug::logError(shownName + ": " + error);
    }
    return parsed;
}

template <class Map> int dropUnused(Map& map) {
    int dropped = 0;
    for (auto it = map.begin(); it != map.end();) {
        // A count of 1 means the map holds the last shared_ptr. erase returns the next entry,
        // which is why the iterator moves on only in the other branch.
        if (it->second.use_count() == 1) {
            it = map.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

} // namespace

void Resources::setRoot(std::string directory) {
    State& s = state();
    // Setting the same directory again keeps every cache. The comparison is on the text, so
    // "assets" and "assets/" count as two roots.
    if (s.root != directory) {
        s.root = std::move(directory);
        clearCache();
        s.later.load(s.root);
        ++s.rootGeneration;
    }
}

const std::string& Resources::root() {
    return state().root;
}

std::vector<std::filesystem::path> Resources::pictureFiles(std::string_view path,
                                                           std::vector<std::string>* layerPaths) {
    const State& s = state();
    // `path`'s own picture file: WebP first, else PNG; in the root or coming later.
    const auto pictureFile =
        [&s](std::string_view picture) -> std::optional<std::filesystem::path> {
        // Both suffixes are tried in the root before the list of later files, so a PNG already
        // there wins over a WebP that has yet to come.
        for (const char* suffix : {".webp", ".png"}) {
            if (auto file = findAssetFile(s.root, picture, suffix)) {
                return file;
            }
        }
        // The path below is joined by hand from the root and the name, so it needs this check
        // before it is built.
        if (!isSafeAssetPath(picture)) {
            return std::nullopt;
        }
        for (const char* suffix : {".webp", ".png"}) {
            const std::string relative = std::string(picture) + suffix;
            if (s.later.find(relative) != nullptr) {
                // This file may not exist yet. Callers pass the result through fetchLater or
                // prefetchHidden before anything decodes it.
                return std::filesystem::path(s.root) / relative;
            }
        }
        return std::nullopt;
    };
    if (auto file = pictureFile(path)) {
        return {*file};
    }
    // Reached only when the path has no picture file of its own. The stack description itself is
    // looked for in the root alone, not among the later files.
    auto stack = findAssetFile(s.root, path, ".stack.json");
    if (!stack) {
        return {};
    }
    const std::string shown = std::string(path) + ".stack.json";
    auto json = readJsonAsset(*stack, shown);
    if (!json) {
        return {};
    }
    const auto layers = json->is_object() ? json->find("layers") : json->end();
    // The end() test has to come first, as the other two read through the iterator.
    if (layers == json->end() || !layers->is_array() || layers->empty()) {
        Debug::logError(shown + ": not a picture stack (expected {\"layers\": [picture paths]})");
        return {};
    }
    std::vector<std::filesystem::path> files;
    for (const auto& layer : *layers) {
        std::optional<std::filesystem::path> file;
        if (layer.is_string()) {
            // Layers are resolved by the same lambda, which knows only .webp and .png, so a stack
            // cannot name another stack as a layer.
            file = pictureFile(layer.get_ref<const std::string&>());
        }
        if (!file) {
            Debug::logError(shown + ": layer " + describeJson(layer) +
                            " is no .webp or .png picture under the asset root");
            // One bad layer gives up the whole stack. layerPaths may already hold the layers
            // before it, so callers must test the returned files first.
            return {};
        }
        files.push_back(*file);
        // Appended in step with files: makePicture relies on key i belonging to file i, so the
        // caller has to pass in an empty vector.
        if (layerPaths != nullptr) {
            layerPaths->push_back(layer.get<std::string>());
        }
    }
    return files;
}

std::string Resources::pictureKey(std::string_view path, PictureSize size) {
    std::string key(path);
    if (size == PictureSize::Screen && state().screenScale < 1.0F) {
        key += '@';
        key += std::to_string(state().screenScale);
    }
    return key;
}

void Resources::setScreenScale(float scale) {
    // NaN, infinity, zero and negative values all fall back to 1, and 2 is cut to 1, so the stored
    // scale is above 0 and at most 1.
    state().screenScale = std::isfinite(scale) && scale > 0.0F ? std::min(scale, 1.0F) : 1.0F;
}

float Resources::screenScale() {
    return state().screenScale;
}

/// Layers are scaled as they decode and drawn together at the smaller size, so no full-size
/// pixels outlive a layer's decoding. A layer also wanted on its own is shared with that
/// request (see resources_state.h); those come last, when they are most likely done.
DecodedPicture makePicture(const std::vector<std::filesystem::path>& files,
                           const std::string& stack, float scale, const DecodeStop& stop,
                           const LayerShares& shares) {
    auto decode = [&](std::size_t i) {
        return decodePictureFile(files[i].string(), PictureFormat::Any, scale, stop);
    };
    // A lone file needs no compositing; its result, error included, goes straight back and shares
    // is not consulted.
    if (files.size() == 1) {
        return decode(0);
    }
    // Decided once, and held: the layer's own load may take it before this work gets to it.
    std::vector<bool> shareable;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The bounds test matters because callers may pass no keys at all, as loadTexture does
        // when it decodes on its own.
        shareable.push_back(shares.decoder != nullptr && i < shares.keys.size() &&
                            shares.decoder->hold(shares.keys[i]));
    }
    // Releases the held layers on every way out, including the early return for a failed layer and
    // an exception. It keeps references, so it must be declared after shareable in order to be
    // destroyed before it.
    struct Holds {
        const LayerShares& shares;
        const std::vector<bool>& held;
        ~Holds() {
            for (std::size_t i = 0; i < held.size(); ++i) {
                if (held[i]) {
                    shares.decoder->release(shares.keys[i]);
                }
            }
        }
    } holds{shares, shareable};
    std::vector<std::optional<DecodedPicture>> made(files.size());
    // Two passes over the same indexes: layers made only here, then the shared ones. With layers A
    // (shared), B and C the order of work is B, C, A, yet made keeps them by index and they are
    // still drawn A, B, C.
    for (const bool shared : {false, true}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (shareable[i] != shared) {
                continue;
            }
            if (shared) {
                made[i] = shares.decoder->share(shares.keys[i]);
            }
            // share can come back empty, and the layer is then decoded here like any other.
            if (!made[i]) {
                made[i] = decode(i);
            }
            if (!made[i]->ok()) {
                return std::move(*made[i]);
            }
        }
    }
    // The bottom layer becomes the canvas. Its slot in made is moved from, so drawing starts at
    // index 1.
    DecodedPicture picture = std::move(*made.front());
    for (std::size_t i = 1; i < files.size(); ++i) {
        const DecodedPicture& layer = *made[i];
        // On a mismatch the canvas is left as it was, the error is set and the layers above are
        // skipped. The message gives the files' own sizes, because the scaled sizes may be equal
        // even when those differ.
        if (!drawOver(picture, layer)) {
            picture.error =
                stack + ": layer " + files[i].string() + " is " + std::to_string(layer.fileWidth) +
                "x" + std::to_string(layer.fileHeight) + ", the picture under it " +
                std::to_string(picture.fileWidth) + "x" + std::to_string(picture.fileHeight);
            break;
        }
    }
    return picture;
}

DecodedPicture Resources::decodePicture(const std::vector<std::filesystem::path>& files,
                                        const std::string& stack, float scale,
                                        const DecodeStop& stop, const LayerShares& shares) {
    DecodedPicture picture = makePicture(files, stack, scale, stop, shares);
    // An empty stop means nobody can cancel the work, so it counts. A decode that ends in an error
    // counts too, unless it was told to stop. Relaxed order is enough, as no other data is
    // published through this counter.
    if (!stop || !stop->load(std::memory_order_relaxed)) {
        State::picturesMade.fetch_add(1, std::memory_order_relaxed);
    }
    return picture;
}

int Resources::picturesDecoded() {
    return State::picturesMade.load(std::memory_order_relaxed);
}

void Resources::prefetchPicture(std::string_view path, PictureSize size, Wanted wanted) {
    State& s = state();
    const std::string key = pictureKey(path, size);
    auto on = s.arriving.find(key);
    // An unsafe path is passed over silently here; the load that follows is what logs it.
    if (s.textures.find(key) != s.textures.end() || !isSafeAssetPath(path)) {
        if (on != s.arriving.end()) {
            fetchLater(on->second.files); // a stand-in: again, should its files have failed
        }
        return;
    }
    // Hidden counts as later too, for the case where it has to go on as an ordinary prefetch.
    const bool later = wanted != Wanted::Soon;
    if (on != s.arriving.end()) { // on its way already
        on->second.background = on->second.wanted == 0 || (on->second.background && later);
        // Each prefetch adds one want, and each load or drop takes one back, so two users of a
        // picture do not cancel each other's request.
        ++on->second.wanted;
        fetchLater(on->second.files);
        return;
    }
    if (auto hidden = s.hidden.find(key); hidden != s.hidden.end()) { // not loaded yet
        if (wanted == Wanted::Hidden) {
            ++hidden->second.wanted;
            return;
        }
        // Wanted sooner after all: its earlier wants become ordinary prefetches too.
        const int wants = hidden->second.wanted;
        // The count is copied and the entry erased before the loop, since the calls below would
        // otherwise find the entry again and recurse without end. With two hidden wants and a new
        // Soon, the loop replays two and this call goes on to add the third.
        s.hidden.erase(hidden);
        for (int i = 0; i < wants; ++i) {
            prefetchPicture(path, size, wanted);
        }
    }
    std::vector<std::string> layerPaths;
    auto files = pictureFiles(path, &layerPaths);
    if (files.empty()) {
        return;
    }
    const float scale = size == PictureSize::Screen ? s.screenScale : 1.0F;
    // A key the decoder already has stays an ordinary request. When prefetchHidden declines,
    // control falls through to the ordinary path below.
    if (wanted == Wanted::Hidden && !s.decoder.has(key) &&
        prefetchHidden(key, path, files, scale)) {
        return;
    }
    // fetchLater also starts the missing downloads. Until they finish the picture is parked in
    // arriving, because there is nothing to decode yet.
    if (!s.decoder.has(key) && !fetchLater(files)) {
        State::Arriving arriving;
        arriving.files = std::move(files);
        arriving.stack = std::string(path) + ".stack.json";
        arriving.scale = scale;
        arriving.wanted = 1;
        arriving.background = later;
        s.arriving.emplace(key, std::move(arriving));
        return;
    }
    // A stack's layer wanted on its own at this size is shared with that request.
    LayerShares shares;
    shares.decoder = &s.decoder; // outlives its work: its workers stop before it goes
    for (const std::string& layer : layerPaths) {
        shares.keys.push_back(pictureKey(layer, size));
    }
    // The work owns its files, stack name and scale, since it can run after this call has
    // returned. It must not read the caches in State, which the loading code changes meanwhile.
    s.decoder.request(
        key,
        [files = std::move(files), stack = std::string(path) + ".stack.json", scale,
         shares = std::move(shares)](const DecodeStop& stop) {
            return decodePicture(files, stack, scale, stop, shares);
        },
        later);
}

// Takes back one want from wherever the prefetch now waits: arriving, hidden, or else the decoder.
// It must be called with the same size, and at the same screen scale, as the prefetch.
void Resources::dropPrefetched(std::string_view path, PictureSize size) {
    State& s = state();
    const std::string key = pictureKey(path, size);
    if (auto on = s.arriving.find(key); on != s.arriving.end() && on->second.wanted > 0) {
        if (--on->second.wanted == 0 && on->second.texture.expired()) {
            s.arriving.erase(on); // its files still arrive, for whoever wants them next
        }
        return;
    }
    if (auto hidden = s.hidden.find(key); hidden != s.hidden.end()) {
        // A ticket other than 0 means a load has handed out a texture for this entry, so it stays
        // even with no wants left.
        if (hidden->second.wanted > 0 && --hidden->second.wanted == 0 &&
            hidden->second.ticket == 0) {
            s.hidden.erase(hidden); // never loaded
        }
        return;
    }
    s.decoder.release(key);
}

int Resources::prefetchedCount() {
    const State& s = state();
    int waiting = 0;
    for (const auto& entry : s.arriving) {
        waiting += entry.second.wanted > 0 ? 1 : 0;
    }
    for (const auto& entry : s.hidden) {
        // Loaded hidden pictures being decoded are no prefetches.
        waiting += (entry.second.wanted > 0 ? 1 : 0) - (entry.second.queued ? 1 : 0);
    }
    return s.decoder.pendingCount() + waiting;
}

std::shared_ptr<Texture2D> Resources::loadTexture(std::string_view path, PictureSize size) {
    State& s = state();
    const std::string key = pictureKey(path, size);
    if (auto cached = s.textures.find(key); cached != s.textures.end()) {
        if (auto on = s.arriving.find(key); on != s.arriving.end()) {
            fetchLater(on->second.files); // a stand-in still: again, should its files have failed
        }
        return cached->second;
    }
    if (!isSafeAssetPath(path)) {
        reportUnsafePath(path);
        return nullptr;
    }
    const float scale = size == PictureSize::Screen ? s.screenScale : 1.0F;
    if (auto on = s.arriving.find(key); on != s.arriving.end()) {
        // Prefetched, its files not here yet: this load takes one of the prefetch's wants.
        auto files = on->second.files;
        if (on->second.wanted > 0) {
            --on->second.wanted;
        }
        if (on->second.wanted == 0 && on->second.texture.expired()) {
            s.arriving.erase(on);
        }
        fetchLater(files);
        return standIn(key, path, std::move(files), scale);
    }
    if (auto texture = loadHidden(key, path)) {
        return texture;
    }
    // Pixels a worker made ahead of time, else made here.
    auto ready = s.decoder.take(key);
    if (!ready) {
        auto files = pictureFiles(path);
        if (files.empty()) {
            return nullptr;
        }
        if (!fetchLater(files)) {
            return standIn(key, path, std::move(files), scale);
        }
        // No stop and no shares: the decode runs to its end on the calling thread, and every layer
        // of a stack is decoded afresh.
        ready = decodePicture(files, std::string(path) + ".stack.json", scale, {}, {});
    }
    auto texture = Texture2D::fromPicture(std::move(*ready), leafName(path));
    if (!texture) {
        return nullptr;
    }
    s.textures.emplace(key, texture);
    return texture;
}

// The sprite cache sits on top of the texture cache under the same key, so a sprite made here
// shares its texture with any loadTexture of that path and size.
std::shared_ptr<Sprite> Resources::loadSprite(std::string_view path, PictureSize size) {
    State& s = state();
    const std::string key = pictureKey(path, size);
    if (auto cached = s.sprites.find(key); cached != s.sprites.end()) {
        return cached->second;
    }
    auto texture = loadTexture(path, size);
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(std::move(texture));
    sprite->setName(leafName(path));
    s.sprites.emplace(key, sprite);
    return sprite;
}

std::shared_ptr<Template> Resources::loadTemplate(std::string_view path) {
    State& s = state();
    if (auto cached = s.templates.find(path); cached != s.templates.end()) {
        return cached->second;
    }
    if (!isSafeAssetPath(path)) {
        reportUnsafePath(path);
        return nullptr;
    }
    auto file = findAssetFile(s.root, path, ".prefab.json");
    if (!file) {
        return nullptr;
    }
    const std::string shown = std::string(path) + ".prefab.json";
    auto root = readJsonAsset(*file, shown);
    if (!root) {
        return nullptr;
    }
    // A root that is no object is given end(), so the one test below covers both a wrong type and
    // a missing name.
    const auto name = root->is_object() ? root->find("name") : root->end();
    if (name == root->end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        Debug::logError(shown + ": not a template (expected one object with a \"name\")");
        return nullptr;
    }
    DocumentParser parser(s.components, shown);
    auto def = parser.parse(*root);
    if (!def) {
        return nullptr; // logged
    }
    // The parsed definition is stored as const and shared: instantiate builds every copy from it
    // without parsing the file again.
    auto loaded = std::make_shared<Template>(std::string(path), shown,
                                             std::make_shared<const ObjectDef>(std::move(*def)));
    s.templates.emplace(std::string(path), loaded);
    return loaded;
}

// Only a missing, unreadable or non-object file gives null. A bad or unknown field is logged and
// skipped, and the material is cached with whatever was valid, so its messages do not repeat while
// it stays cached.
std::shared_ptr<Material> Resources::loadMaterial(std::string_view path) {
    State& s = state();
    if (auto cached = s.materials.find(path); cached != s.materials.end()) {
        return cached->second;
    }
    if (!isSafeAssetPath(path)) {
        reportUnsafePath(path);
        return nullptr;
    }
    auto file = findAssetFile(s.root, path, ".material.json");
    if (!file) {
        return nullptr;
    }
    const std::string shown = std::string(path) + ".material.json";
    auto json = readJsonAsset(*file, shown);
    if (!json) {
        return nullptr;
    }
    if (!json->is_object()) {
        Debug::logError(shown + ": not a material (expected an object)");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = leafName(path);
    for (const auto& [key, value] : json->items()) {
        if (key == "color") {
            // Takes three or four numbers; [1, 0.5, 0] gets alpha 1. The limit rejects a value
            // such as 1e39, which does not fit a float and whose conversion would be undefined.
            // Values are not clamped to 0..1.
            const bool ok = value.is_array() && (value.size() == 3 || value.size() == 4) &&
                            std::all_of(value.begin(), value.end(), [](const auto& v) {
                                return v.is_number() && std::fabs(v.template get<double>()) <=
                                                            std::numeric_limits<float>::max();
                            });
            if (ok) {
                material->color =
                    Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                          value.size() == 4 ? value[3].get<float>() : 1.0F};
            } else {
                Debug::logError(shown + ": color: expected [r, g, b, a], got " +
                                describeJson(value));
            }
        } else if (key == "texture") {
            if (value.is_string()) {
                // The path is kept even if the picture fails to load, and the material then has a
                // null texture. An explicit null in the file means no texture and logs nothing.
                material->texturePath = value.get<std::string>();
                material->texture = loadTexture(material->texturePath);
                if (!material->texture) {
                    Debug::logError(shown + ": texture: no picture \"" + material->texturePath +
                                    "\" under the asset root");
                }
            } else if (!value.is_null()) {
                Debug::logError(shown + ": texture: expected an asset path, got " +
                                describeJson(value));
            }
        } else {
            Debug::logError(shown + ": " + key + ": unknown field");
        }
    }
    s.materials.emplace(std::string(path), material);
    return material;
}

std::shared_ptr<Font> Resources::loadFont(std::string_view path, int pointSize) {
    State& s = state();
    // Each point size is a font of its own: "ui/body" at 40 is cached as "ui/body#40", apart from
    // the same file at 20.
    const std::string key = std::string(path) + "#" + std::to_string(pointSize);
    if (auto cached = s.fonts.find(key); cached != s.fonts.end()) {
        return cached->second;
    }
    if (!isSafeAssetPath(path)) {
        reportUnsafePath(path);
        return nullptr;
    }
    auto file = findAssetFile(s.root, path, ".ttf");
    if (!file) {
        file = findAssetFile(s.root, path, ".otf");
    }
    if (!file) {
        return nullptr;
    }
    auto font = Font::load(file->string(), pointSize);
    if (!font) {
        return nullptr;
    }
    s.fonts.emplace(key, font);
    return font;
}

GameObject& Resources::instantiate(const Template& source, Transform* parent) {
    DocumentBuilder builder(state().components, source.file(), !source.built());
    GameObject* built = nullptr;
    {
        // The braces set where the build scope ends. References have to be resolved inside it,
        // because components wake only once the whole copy is built and wired.
        Engine::BuildScope scope(Engine::current());
        built = &builder.build(source.root(), parent);
        builder.resolveReferences();
    }
    // Reached only when the build did not throw, so a template whose first copy failed still
    // counts as not built for the next attempt.
    source.markBuilt();
    return *built;
}

ComponentRegistry& Resources::components() {
    return state().components;
}

int Resources::unloadUnused() {
    State& s = state();
    // Holders first: sprites and materials keep their textures alive.
    int dropped = dropUnused(s.sprites) + dropUnused(s.materials) + dropUnused(s.templates) +
                  dropUnused(s.fonts) + dropUnused(s.clips);
    // A texture used by one cached sprite has a count of 2. Once the sprite has gone it is 1, so
    // both go in the same call; in the other order the texture would stay until the next one.
    dropped += dropUnused(s.textures);
    dropGoneHidden();
    return dropped;
}

// Unlike unloadUnused, this also lets go of assets still in use. Loading one of them afterwards
// makes a second object beside the one its holder keeps. The screen scale and the registered
// components are not touched.
void Resources::clearCache() {
    State& s = state();
    s.sprites.clear();
    s.materials.clear();
    s.templates.clear();
    s.fonts.clear();
    s.clips.clear();
    s.textures.clear();
    s.decoder.clear();
    s.arriving.clear(); // files on their way still land in the root
    // Hidden textures still held make their own pixels when looked at; the next root's wait
    // for its first frame.
    s.hidden.clear();
    s.hiddenDecoding = false;
}

int Resources::cachedCount() {
    const State& s = state();
    // A loaded sprite counts as two, itself and its texture. Pictures that are only prefetched are
    // not included; prefetchedCount covers those.
    return static_cast<int>(s.sprites.size() + s.materials.size() + s.templates.size() +
                            s.fonts.size() + s.clips.size() + s.textures.size());
}

} // namespace platform
