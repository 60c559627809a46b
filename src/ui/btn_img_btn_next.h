#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class Image;
class Sprite;
} // namespace platform

namespace inkpass {

/// A blinking picture on the next-level button.
class BtnImgBtnNext : public platform::Behaviour {
public:
    std::shared_ptr<platform::Sprite> img1;
    std::shared_ptr<platform::Sprite> img2;
    float waitTime = 0.0F;
    float waitTimeMax = 0.3F;
    bool isImageState = true;
    platform::Ref<platform::Image> imgBG;

    void start() override;
    void update() override;
};

/// Scene-file fields of BtnImgBtnNext: img1, img2, waitTimeMax.
void registerBtnImgBtnNext(platform::ComponentRegistry& registry);

} // namespace inkpass
