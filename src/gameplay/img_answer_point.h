#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Rocks its object back and forth about the screen axis, forever: a hint marker's wiggle.
class ImgAnswerPoint : public platform::Behaviour {
public:
    float rotateTime = 0.3F;    // seconds per half-swing
    float rotateAngle = -50.0F; // degrees about z; negative turns clockwise

    void start() override { rotate(); }
    /// One swing: out to rotateAngle, back to rest, then the next swing.
    void rotate();
};

/// Scene-file fields of ImgAnswerPoint: rotateTime, rotateAngle.
void registerImgAnswerPoint(platform::ComponentRegistry& registry);

} // namespace inkpass
