#pragma once

#include "platform/core/connection.h"
#include "platform/core/object.h"

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class GameObject;

/// Writes the trace's `ui` lines, so bots and tests can find what a player could tap without
/// knowing the scene: `{"kind":"ui","op":…,"path":"UIGameMain/BtnNext","x","y","w","h"}`.
/// A control is an object, active in the hierarchy, with a RectTransform and an enabled
/// behaviour that handles clicks. "shown" when it becomes one, "hidden" when it stops being
/// one (deactivated, destroyed, its handler disabled), and "moved" when a shown control's box
/// has changed and then stayed exactly where it was for a frame (a move or a pop has ended;
/// the slow tail of an easing is still moving). The box is the control's on-screen bounding box
/// in whole window pixels, origin top left. Looks once a frame, at its end, and only while the
/// trace is on.
class ControlTrace {
public:
    explicit ControlTrace(Engine& engine);
    ~ControlTrace();
    ControlTrace(const ControlTrace&) = delete;
    ControlTrace& operator=(const ControlTrace&) = delete;

    /// What the end of a frame does (also for tests that drive it by hand).
    void scan();

private:
    struct Box {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        friend bool operator==(const Box&, const Box&) = default;
    };
    struct Edges {
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
        friend bool operator==(const Edges&, const Edges&) = default;
    };
    struct Control {
        ObjectId object;
        std::string path;
        Box reported; // the box of the last line
        Edges last;   // exactly where it stood at the end of the last frame
        bool seen = false;
    };

    [[nodiscard]] bool isControl(const GameObject& object);
    void visit(GameObject& object);
    static void write(const char* op, const Control& control);

    Engine& m_engine;
    Connection m_hook;                                      // the scan at the end of each frame
    std::vector<Control> m_controls;                        // shown, in the order they appeared
    std::unordered_map<std::type_index, bool> m_clickTypes; // component type -> handles clicks
};

} // namespace platform
