#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class DataManager;
class DrawLinesUseImage;
class LogOutToViewManager;
class SoundManager;
class UIGameMain;

/// The designers' tuning values in one place, handed out once: the debug switches when the
/// component is created (before anything else in the scene starts), the level limit, the
/// stroke geometry and the draw pacing when it first runs. Changing a field later changes
/// nothing.
class ParameterSet : public platform::Behaviour {
public:
    bool isDebug = false;     // debug log lines on
    bool isDebugView = false; // the on-screen log queue and panel on
    int maxLevel = 2;
    float lineWidth = 10.0F;
    float offsetX = 0.0F;
    float distance = 5.0F; // the drawing component's own default is 10
    int randomCount = 15;
    int lastCount = 5;
    float waitTime = 0.2F;     // seconds
    float waitTimeAdd = 0.03F; // seconds

    platform::Ref<DrawLinesUseImage> line;
    platform::Ref<UIGameMain> uiGameMain;
    std::shared_ptr<DataManager> dmg;
    platform::Ref<LogOutToViewManager> logOut;
    platform::Ref<SoundManager> smg;

    void awake() override;
    void start() override { initParameters(); }

    void initParameters();
    void updateParameters() {}
};

/// Scene-file fields of ParameterSet: isDebug, isDebugView, maxLevel, lineWidth, offsetX, distance,
/// randomCount, lastCount, waitTime, waitTimeAdd, line, uiGameMain.
void registerParameterSet(platform::ComponentRegistry& registry);

} // namespace inkpass
