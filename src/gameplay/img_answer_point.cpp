/*
 * Swings an object by chaining two tweens, each started when the previous one completes; a full
 * cycle at the defaults takes 0.6 seconds.
 */
#include "gameplay/img_answer_point.h"
#include "platform/registry/component_registry.h"

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace inkpass {

void ImgAnswerPoint::rotate() {
    // The object can be destroyed while a tween runs, so the callbacks test this reference before
    // touching it.
    const platform::Ref<ImgAnswerPoint> self(this);
    platform::doRotate(transform(), {0.0F, 0.0F, rotateAngle}, rotateTime).onComplete([self] {
        if (!self) {
            return;
        }
        platform::doRotate(self->transform(), {0.0F, 0.0F, 0.0F}, self->rotateTime)
            .onComplete([self] {
                if (self) {
                    self->rotate();
                }
            });
    });
}

void registerImgAnswerPoint(platform::ComponentRegistry& registry) {
    registry.add<ImgAnswerPoint>("ImgAnswerPoint")
        .field("rotateTime", &ImgAnswerPoint::rotateTime)
        .field("rotateAngle", &ImgAnswerPoint::rotateAngle);
}

} // namespace inkpass
