#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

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

    void setIsDebug(bool value) { isDebug = value; }
    void setIsDebugView(bool value) { isDebugView = value; }
    void setMaxLevel(int value) { maxLevel = value; }
    void setLineWidth(float value) { lineWidth = value; }
    void setOffsetX(float value) { offsetX = value; }
    void setDistance(float value) { distance = value; }
    void setRandomCount(int value) { randomCount = value; }
    void setLastCount(int value) { lastCount = value; }
    void setWaitTime(float value) { waitTime = value; }
    void setWaitTimeAdd(float value) { waitTimeAdd = value; }
    void setLine(platform::Ref<DrawLinesUseImage> value) { line = value; }
    void setUiGameMain(platform::Ref<UIGameMain> value) { uiGameMain = value; }
};

} // namespace inkpass
