/*
 * Feeds one text label from two sources: D shows the panel's own bounded strLogs, while
 * clickShowLog shows the data manager's logQueue. Both replace the whole text, and since update
 * calls clickShowLog, what D wrote lasts only until the next refresh. D also finds a missing panel
 * or label by name; clickShowLog does not.
 */
#include "framework/log_to_view.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "framework/extentions.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace inkpass {

void LogToView::IsOutLogUI(bool value) {
    isOutLogUI = value;
    if (LogView) {
        LogView->setActive(value);
    }
}

// While the flag is off, the message is dropped, not kept for later.
void LogToView::D(const std::string& str) {
    if (!isOutLogUI) {
        if (!LogView) {
            LogView = platform::GameObject::find("MenuLogView");
            if (!LogView) {
                return;
            }
        }
        LogView->setActive(false);
        return;
    }
    // A capacity of 0 or less keeps nothing.
    const std::size_t capacity = iMaxCountLog > 0 ? static_cast<std::size_t>(iMaxCountLog) : 0;
    // Makes room before the push: with a limit of 3 and 3 lines held, one goes and the new one
    // makes 3 again. The empty() test ends the loop when capacity is 0.
    while (!strLogs.empty() && strLogs.size() >= capacity) {
        strLogs.pop_front();
    }
    if (capacity > 0) {
        strLogs.push_back(str + "\n");
    }
    if (!textUI) {
        platform::GameObject* label = platform::GameObject::find("TextViewLogOut");
        textUI = label != nullptr ? label->getComponent<platform::Text>() : nullptr;
        // The line is already in strLogs, so it appears once a later call finds the label.
        if (!textUI) {
            return;
        }
    }
    std::string text;
    for (const std::string& line : strLogs) {
        text += line;
    }
    textUI->setText(std::move(text));
}

void LogToView::clickShowLog() {
    if (!textUI) {
        return;
    }
    std::string text;
    const std::string wanted = filter ? filter->text() : std::string();
    const auto data = DataManager::Instance();
    if (data && data->logQueue) {
        for (const std::string& line : *data->logQueue) {
            // The match is a case-sensitive substring test.
            if (!wanted.empty() && line.find(wanted) == std::string::npos) {
                continue;
            }
            text += line;
            text += '\n';
        }
    }
    textUI->setText(std::move(text));
}

void LogToView::start() {
    if (!filter && LogView) {
        filter = Extentions::GetInputField(*LogView, kFilterChild);
    }
    if (button) {
        // The handler holds a Ref and tests it before use, instead of relying on a raw this;
        // onDestroy drops the connection.
        m_click = button->onClick().connect([self = platform::Ref<LogToView>(this)] {
            if (LogToView* view = self.get()) {
                view->clickShowLog();
            }
        });
    }
}

void registerLogToView(platform::ComponentRegistry& registry) {
    // These strings are the keys scene files use, so renaming one breaks existing scenes.
    registry.add<LogToView>("LogToView")
        .field("isOutLogUI", &LogToView::isOutLogUI)
        .field("LogView", &LogToView::LogView)
        .field("textUI", &LogToView::textUI)
        .field("button", &LogToView::button)
        .field("iMaxCountLog", &LogToView::iMaxCountLog)
        .field("filter", &LogToView::filter);
}

} // namespace inkpass
