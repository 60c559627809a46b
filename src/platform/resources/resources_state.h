#pragma once

#include "platform/registry/component_registry.h"
#include "platform/resources/asset_fetcher.h"
#include "platform/resources/later_files.h"
#include "platform/resources/picture_decoder.h"
#include "platform/resources/resources.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Where a stack's layers may come from when they are wanted on their own too (a level's
/// picture under its stroke): their keys in `decoder` (PictureDecoder::share), a layer each.
struct LayerShares {
    PictureDecoder* decoder = nullptr;
    std::vector<std::string> keys;
};

/// The pixels of a picture drawn from `files` (one, or a stack's layers bottom first, all in
/// the root), at `scale`: safe on any thread. `stack` names the stack in messages. `stop`
/// ends it early (decodePictureFile).
DecodedPicture makePicture(const std::vector<std::filesystem::path>& files,
                           const std::string& stack, float scale, const DecodeStop& stop = {},
                           const LayerShares& shares = {});

/// The cache behind Resources, one map a kind (shared by the loaders' source files).
struct Resources::State {
    std::string root = ".";
    float screenScale = 1.0F; // Resources::PictureSize::Screen
    ComponentRegistry components;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts; // "path#size"
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;

    // Files of the root that come later (later.json), and how they come.
    LaterFiles later;
    std::unique_ptr<AssetFetcher> fetcher = makePlatformAssetFetcher();
    unsigned rootGeneration = 0; // fetches for an earlier root land in nothing
    /// A picture whose files are on their way.
    struct Arriving {
        std::vector<std::filesystem::path> files;
        std::string stack; // for messages
        float scale = 1.0F;
        // Prefetched: handed to the decoder on arrival, `wanted` times, as Later work or not.
        int wanted = 0;
        bool background = true;
        // Loaded already: shown empty at its size, filled in on arrival.
        std::weak_ptr<Texture2D> texture;
    };
    std::map<std::string, Arriving, std::less<>> arriving; // by picture key
    /// A picture only hidden objects show (Wanted::Hidden), its pixels not decoded yet.
    struct Hidden {
        std::vector<std::filesystem::path> files;
        std::string stack; // for messages
        float scale = 1.0F;
        int width = 0; // at `scale`, from the header
        int height = 0;
        int wanted = 0; // prefetches not loaded yet
        // Loaded: its texture, and the ticket its pixel source holds (0: not loaded yet).
        std::weak_ptr<Texture2D> texture;
        std::uint64_t ticket = 0;
        bool queued = false; // its decode is with the decoder, under the same key
    };
    std::map<std::string, Hidden, std::less<>> hidden; // by picture key
    std::uint64_t hiddenTickets = 0;                   // never reused, across roots too
    bool hiddenDecoding = false; // Resources::decodeHidden since the root was set
    /// Pictures made by makePicture, on any thread.
    static inline std::atomic<int> picturesMade{0};
    // Last: its workers stop before the maps above go.
    PictureDecoder decoder{PictureDecoder::defaultWorkers()};
};

} // namespace platform
