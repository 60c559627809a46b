// Pictures only hidden objects show (Wanted::Hidden): a texture of their size at once, their
// pixels decoded once the first frame is up, or made when first looked at.
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/resources/resources_state.h"

#include <utility>

namespace platform {

bool Resources::prefetchHidden(const std::string& key, std::string_view path,
                               const std::vector<std::filesystem::path>& files, float scale) {
    State& s = state();
    // Without workers nothing decodes behind the frames; files still to come have no header.
    if (!s.decoder.threaded() || !s.later.empty()) {
        return false;
    }
    // Every layer's header, so a file the decode would refuse is refused now, as it would be.
    PictureHeader size;
    for (const auto& file : files) {
        const PictureHeader header = readPictureHeader(file.string(), PictureFormat::Any, scale);
        if (!header.ok() || (size.width > 0 && (header.fileWidth != size.fileWidth ||
                                                header.fileHeight != size.fileHeight))) {
            return false; // the ordinary load says what is wrong, as it always has
        }
        size = header;
    }
    State::Hidden picture;
    picture.files = files;
    picture.stack = std::string(path) + ".stack.json";
    picture.scale = scale;
    picture.width = size.width;
    picture.height = size.height;
    picture.wanted = 1;
    s.hidden.emplace(key, std::move(picture));
    return true;
}

std::shared_ptr<Texture2D> Resources::loadHidden(const std::string& key, std::string_view path) {
    State& s = state();
    auto found = s.hidden.find(key);
    if (found == s.hidden.end()) {
        return nullptr;
    }
    State::Hidden& picture = found->second;
    if (picture.wanted > 0) {
        --picture.wanted;
    }
    const std::uint64_t ticket = ++s.hiddenTickets;
    const std::size_t slash = path.rfind('/');
    auto texture = Texture2D::awaiting(
        picture.width, picture.height,
        [key, ticket, files = picture.files, stack = picture.stack, scale = picture.scale] {
            return hiddenPixels(key, ticket, files, stack, scale);
        },
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    picture.texture = texture;
    picture.ticket = ticket;
    s.textures.emplace(key, texture);
    if (s.hiddenDecoding) {
        queueHidden(key);
    }
    return texture;
}

void Resources::queueHidden(const std::string& key) {
    State& s = state();
    State::Hidden& picture = s.hidden.at(key);
    if (picture.queued) {
        return;
    }
    picture.queued = true;
    s.decoder.request(
        key,
        [files = picture.files, stack = picture.stack, scale = picture.scale](
            const DecodeStop& stop) { return decodePicture(files, stack, scale, stop, {}); },
        PictureDecoder::Priority::Idle);
}

DecodedPicture Resources::hiddenPixels(const std::string& key, std::uint64_t ticket,
                                       const std::vector<std::filesystem::path>& files,
                                       const std::string& stack, float scale) {
    State& s = state();
    // The ticket tells this texture's entry from one of the same key made after a clearCache.
    if (auto found = s.hidden.find(key);
        found != s.hidden.end() && found->second.ticket == ticket) {
        const bool queued = found->second.queued;
        s.hidden.erase(found);
        if (queued) {
            if (auto pixels = s.decoder.take(key)) { // done, waited for, or run right here
                return std::move(*pixels);
            }
        }
    }
    return decodePicture(files, stack, scale, {}, {});
}

void Resources::decodeHidden() {
    State& s = state();
    if (s.hiddenDecoding) {
        return; // loads queue their own from now on
    }
    s.hiddenDecoding = true;
    for (auto& [key, picture] : s.hidden) {
        if (!picture.texture.expired()) {
            queueHidden(key);
        }
    }
}

void Resources::fillHidden() {
    State& s = state();
    if (!s.hiddenDecoding) {
        return;
    }
    dropGoneHidden();
    for (auto it = s.hidden.begin(); it != s.hidden.end();) {
        auto texture = it->second.texture.lock();
        std::optional<DecodedPicture> pixels;
        if (texture && it->second.queued) {
            pixels = s.decoder.takeFinished(it->first);
        }
        if (!pixels) {
            ++it;
            continue;
        }
        texture->receivePixels(std::move(*pixels));
        it = s.hidden.erase(it);
    }
}

void Resources::dropGoneHidden() {
    State& s = state();
    for (auto it = s.hidden.begin(); it != s.hidden.end();) {
        const auto texture = it->second.texture.lock();
        // Loaded, and its texture went or had every pixel written over.
        if (it->second.ticket == 0 || (texture && texture->pixelsPending())) {
            ++it;
            continue;
        }
        if (it->second.queued) {
            s.decoder.release(it->first);
        }
        it = s.hidden.erase(it);
    }
}

int Resources::hiddenPendingCount() {
    const State& s = state();
    int pending = 0;
    for (const auto& entry : s.hidden) {
        const auto texture = entry.second.texture.lock();
        pending += texture && texture->pixelsPending() ? 1 : 0;
    }
    return pending;
}

} // namespace platform
