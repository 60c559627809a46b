/*
 * Shared pieces for the pointer and raycast tests: components that write the events they receive
 * into a journal, and a scene with one canvas to put boxes on. A test owns the Journal and passes
 * it to the recorders it adds, and the order of its entries is the order in which events arrived
 * across all those objects. UiScene brings its own engine and is meant to be a base of a test
 * fixture.
 */
#pragma once

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

#include <string>
#include <vector>

namespace inputtest {

using Journal = std::vector<std::string>;

/// Writes "Name.enter" / "Name.exit" for the hover events.
class HoverRecorder : public platform::Behaviour,
                      public platform::IPointerEnterHandler,
                      public platform::IPointerExitHandler {
public:
    // The journal is kept by reference, so it must outlive the component.
    explicit HoverRecorder(Journal& journal) : m_journal(journal) {}
    void onPointerEnter(platform::PointerEventData&) override { note("enter"); }
    void onPointerExit(platform::PointerEventData&) override { note("exit"); }

protected:
    // An entry is the object's name, a dot and the event: an object called "Bar" writes
    // "Bar.enter". FullRecorder uses this too, so its entries have the same form.
    void note(const char* what) { m_journal.push_back(name() + "." + what); }

private:
    // A reference and not a copy, so that several recorders can fill one list and keep their
    // events in sequence.
    Journal& m_journal;
};

/// Every pointer event, with the pointer id for the press events.
class FullRecorder : public HoverRecorder,
                     public platform::IPointerDownHandler,
                     public platform::IPointerUpHandler,
                     public platform::IPointerClickHandler,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
public:
    using HoverRecorder::HoverRecorder;
    void onPointerDown(platform::PointerEventData&) override { note("down"); }
    void onPointerUp(platform::PointerEventData&) override { note("up"); }
    void onPointerClick(platform::PointerEventData&) override { note("click"); }
    void onBeginDrag(platform::PointerEventData&) override { note("beginDrag"); }
    void onDrag(platform::PointerEventData&) override { note("drag"); }
    void onEndDrag(platform::PointerEventData&) override { note("endDrag"); }
};

/// A click-only control (no down handler).
class ClickRecorder : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    explicit ClickRecorder(Journal& journal) : m_journal(journal) {}
    // Writes the same "Name.click" form as FullRecorder, so the entries of both can be compared
    // alike.
    void onPointerClick(platform::PointerEventData&) override {
        m_journal.push_back(name() + ".click");
    }

private:
    Journal& m_journal;
};

/// A 1080x1920 window, so one canvas unit is one pixel and the canvas centre is (540, 960).
struct UiScene {
    // The engine member already exists when this body runs, and the size is set before the canvas
    // is created.
    UiScene() {
        platform::Screen::setSize(1080, 1920);
        canvasObject = &platform::GameObject::createWith<platform::RectTransform>("Canvas");
        canvas = &canvasObject->addComponent<platform::Canvas>();
    }

    /// A solid image of `size` centred at `centre` (canvas units from the parent's centre).
    platform::GameObject& box(const std::string& name, platform::GameObject& parent,
                              platform::Vector2 centre, platform::Vector2 size) {
        // The parent is set before the position because the position counts from the parent's
        // centre. A box at {-200, 0} in a parent centred at (540, 960) ends up centred at (340,
        // 960).
        auto& go = platform::GameObject::createWith<platform::RectTransform>(name);
        go.transform().setParent(&parent.transform(), false);
        // Valid because the object was created with a RectTransform just above.
        auto& rt = static_cast<platform::RectTransform&>(go.transform());
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(centre);
        go.addComponent<platform::Image>();
        return go;
    }

    // The pointers below only refer to objects made in the constructor; nothing here deletes them.
    platform::Engine engine;
    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
};

} // namespace inputtest
