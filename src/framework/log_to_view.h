#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

#include <deque>
#include <string>

namespace platform {
class ComponentRegistry;
class Button;
class GameObject;
class InputField;
class Text;
} // namespace platform

namespace inkpass {

/// The on-screen log panel of development builds: a text label that shows the data manager's
/// log queue, refreshed every frame and by its button. LogOutToViewManager switches it. A
/// filter box (an input field) keeps to the lines that contain what is typed in it.
class LogToView : public platform::Behaviour {
public:
    bool isOutLogUI = false;
    platform::Ref<platform::GameObject> LogView; // shown and hidden; else found as "MenuLogView"
    platform::Ref<platform::Text> textUI;        // else found on "TextViewLogOut"
    platform::Ref<platform::Button> button;      // refreshes the text
    int iMaxCountLog = 100;
    /// Else the input field on LogView's child kFilterChild, when there is one.
    platform::Ref<platform::InputField> filter;
    static constexpr int kFilterChild = 2;
    std::deque<std::string> strLogs; // the panel's own lines, until the next refresh

    [[nodiscard]] bool IsOutLogUI() const { return isOutLogUI; }
    /// Stores the flag and shows or hides LogView, when it is set.
    void IsOutLogUI(bool value);

    /// While the panel is wanted, keeps `str` among the newest iMaxCountLog lines and shows
    /// them; otherwise hides the panel.
    void D(const std::string& str);
    /// The label shows the data manager's whole log queue, oldest first (only the lines that
    /// contain the filter's text, when it has one).
    void clickShowLog();

    void start() override;
    void update() override { clickShowLog(); }
    void onDestroy() override { m_click.disconnect(); }

private:
    platform::Connection m_click;
};

/// Scene-file fields of LogToView: isOutLogUI, LogView, textUI, button, iMaxCountLog, filter.
void registerLogToView(platform::ComponentRegistry& registry);

} // namespace inkpass
