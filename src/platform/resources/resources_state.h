#pragma once

#include "platform/registry/component_registry.h"
#include "platform/resources/picture_decoder.h"
#include "platform/resources/resources.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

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
    // Last: its workers stop before the maps above go.
    PictureDecoder decoder{PictureDecoder::defaultWorkers()};
};

} // namespace platform
