// Pictures whose files come later (later.json): fetched on first want, decoded or filled in
// when they are here.
#include "platform/core/debug_log.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/resources/resources_state.h"

#include <utility>

namespace platform {

namespace {

// Works on the path text alone, so the file need not exist yet. Root "assets" and file
// "assets/Pictures/cat.png" give "Pictures/cat.png", the form the later list is searched by.
std::string relativeTo(const std::string& root, const std::filesystem::path& file) {
    return file.lexically_relative(root).generic_string();
}

} // namespace

void Resources::setFetcher(std::unique_ptr<AssetFetcher> fetcher) {
    state().fetcher = std::move(fetcher);
}

int Resources::fetchingCount() {
    return state().later.fetchingCount();
}

// True when there is nothing to wait for; a file the list does not name counts as here. The loop
// goes on past a missing file, so one call covers a whole stack.
bool Resources::fetchLater(const std::vector<std::filesystem::path>& files) {
    State& s = state();
    bool allHere = true;
    for (const auto& file : files) {
        const std::string relative = relativeTo(s.root, file);
        LaterFiles::File* later = s.later.find(relative);
        if (later == nullptr || later->state == LaterFiles::State::Here) {
            continue;
        }
        allHere = false;
        if (later->state == LaterFiles::State::Fetching) {
            continue;
        }
        if (!s.fetcher) {
            if (later->state != LaterFiles::State::Failed) {
                later->state = LaterFiles::State::Failed;
                Debug::logError("Resources: " + relative +
                                " comes later (later.json), and this build fetches no files");
            }
            continue;
        }
        // Set before the call, so a second want does not fetch the file twice and a callback run
        // inside fetch() keeps its result. A Failed file gets here too, and so is tried again.
        later->state = LaterFiles::State::Fetching;
        const unsigned generation = s.rootGeneration;
        s.fetcher->fetch(s.later.url(relative), file.string(),
                         [relative, generation](const std::string& error) {
                             fileFetched(relative, error, generation);
                         });
    }
    return allHere;
}

void Resources::fileFetched(const std::string& relative, const std::string& error,
                            unsigned generation) {
    State& s = state();
    LaterFiles::File* later = s.later.find(relative);
    // A new root may list the same relative path, so the generation captured at the request must
    // match too.
    if (generation != s.rootGeneration || later == nullptr) {
        return; // fetched for another root
    }
    if (!error.empty()) {
        later->state = LaterFiles::State::Failed;
        Debug::logError("Resources: " + relative + " did not arrive (" + error +
                        "); it is fetched again when its picture is next wanted");
        return;
    }
    later->state = LaterFiles::State::Here;
    // A stack waits for its last layer: with three files, the first two arrivals leave it in
    // arriving.
    const auto complete = [&s](const State::Arriving& picture) {
        for (const auto& file : picture.files) {
            if (!s.later.here(relativeTo(s.root, file))) {
                return false;
            }
        }
        return true;
    };
    for (auto it = s.arriving.begin(); it != s.arriving.end();) {
        if (!complete(it->second)) {
            ++it;
            continue;
        }
        // Moved out, and the key copied, before erase destroys the entry both live in.
        State::Arriving picture = std::move(it->second);
        const std::string key = it->first;
        it = s.arriving.erase(it);
        // A texture that has gone meanwhile costs no decode here. Otherwise the decode runs on the
        // calling thread, not on a worker.
        if (auto texture = picture.texture.lock()) {
            DecodedPicture pixels =
                decodePicture(picture.files, picture.stack, picture.scale, {}, {});
            if (!pixels.ok()) {
                Debug::logError(pixels.error);
            } else if (texture->setPixels(pixels.pixels)) {
                texture->apply();
            }
        }
        // One request per prefetch: a picture loaded but never prefetched asks for none. The job
        // copies its inputs because picture ends with this pass of the loop.
        for (int i = 0; i < picture.wanted; ++i) {
            s.decoder.request(
                key,
                [files = picture.files, stack = picture.stack,
                 scale = picture.scale](const DecodeStop& stop) {
                    return decodePicture(files, stack, scale, stop, {});
                },
                picture.background);
        }
    }
}

// Needs at least one file, since the first gives the size. The cache keeps the texture alive,
// while arriving holds it weakly for fileFetched to fill.
std::shared_ptr<Texture2D> Resources::standIn(const std::string& key, std::string_view path,
                                              std::vector<std::filesystem::path> files,
                                              float scale) {
    State& s = state();
    // Laid out at the size the picture will have; a list without sizes gives a pixel.
    int width = 1;
    int height = 1;
    // Both sides must be known: a listed 800 by 0 still gives 1 by 1.
    if (const LaterFiles::File* later = s.later.find(relativeTo(s.root, files.front()));
        later != nullptr && later->width > 0 && later->height > 0) {
        width = scaledPictureSide(later->width, scale);
        height = scaledPictureSide(later->height, scale);
    }
    const std::size_t slash = path.rfind('/');
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->setName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    // An entry left by a prefetch is reused with its files, scale and wanted count; empty files
    // mark one just created.
    State::Arriving& picture = s.arriving[key];
    if (picture.files.empty()) {
        picture.files = std::move(files);
        picture.stack = std::string(path) + ".stack.json";
        picture.scale = scale;
    }
    picture.texture = texture;
    s.textures.emplace(key, texture);
    return texture;
}

} // namespace platform
