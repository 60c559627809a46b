#pragma once

#include "platform/core/behaviour.h"

namespace inkpass {

/// Rocks its object back and forth about the screen axis, forever: a hint marker's wiggle.
class ImgAnswerPoint : public platform::Behaviour {
public:
    float rotateTime = 0.3F;    // seconds per half-swing
    float rotateAngle = -50.0F; // degrees about z; negative turns clockwise

    void start() override { rotate(); }
    /// One swing: out to rotateAngle, back to rest, then the next swing.
    void rotate();

    void setRotateTime(float value) { rotateTime = value; }
    void setRotateAngle(float value) { rotateAngle = value; }
};

} // namespace inkpass
