// A text field typed into through Input, as the host's SDL events or a script feed it: focus by
// a press, committed text and the IME's composition, editing keys with their modifiers and
// repeats, the clipboard, submit, and the focus going with a press elsewhere.
#include "platform/input/input.h"
#include "platform/render/font.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Builds a text field of 600 by 90 with its label, placeholder and caret, plus a second box to
// press outside it. The base classes are built first, so the constructor body can already use the
// engine and canvas of the scene. Tests queue input and then tick a frame, which is when the field
// sees it.
struct TextField : ::testing::Test, inputtest::UiScene {
    TextField() {
        // Input is shared by all tests in the process, so whatever an earlier one left queued or
        // held is cleared before this scene is attached.
        Input::reset();
        Input::attach(engine, &events);
        GameObject& holder = box("Field", *canvasObject, {0, 0}, {600, 90});
        field = &holder.addComponent<InputField>();
        field->textComponent = &label("Text", holder);
        field->placeholder = &label("Placeholder", holder);
        field->placeholder->setText("Filter");
        auto& caret = GameObject::createWith<RectTransform>("Caret");
        caret.transform().setParent(&holder.transform(), false);
        static_cast<RectTransform&>(caret.transform()).setSizeDelta({4, 50});
        // The caret lies over the field and must not catch presses meant for it. The labels are
        // excluded for the same reason.
        caret.addComponent<Image>().setRaycastTarget(false);
        field->caret = static_cast<RectTransform*>(&caret.transform());
        box("Elsewhere", *canvasObject, {0, -600}, {200, 200});
        values =
            field->onValueChanged().connect([this](const std::string& t) { seen.push_back(t); });
        submits =
            field->onSubmit().connect([this](const std::string& t) { submitted.push_back(t); });
        // One frame before any input, so that the new components have started.
        engine.tick(0.016F);
    }
    ~TextField() override {
        // The destructor body runs before the members are destroyed, so Input lets go of the
        // engine and events while both still exist.
        Input::detach();
        Input::reset();
        Clipboard::setBackend({});
    }
    Text& label(const char* name, GameObject& parent) {
        auto& go = GameObject::createWith<RectTransform>(name);
        go.transform().setParent(&parent.transform(), false);
        auto& rt = static_cast<RectTransform&>(go.transform());
        // Anchors at opposite corners and no extra size stretch the label over its whole parent.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        rt.setSizeDelta({0, 0});
        auto& text = go.addComponent<Text>();
        text.setRaycastTarget(false);
        return text;
    }
    void frame() { engine.tick(0.016F); }
    // Press and release arrive within one frame, and the frame is run here. key and chord only
    // queue, so after them the caller must run a frame.
    void click(Vector2 at) {
        Input::queueMouseButton(Input::kMouseLeft, true, at);
        Input::queueMouseButton(Input::kMouseLeft, false, at);
        frame();
    }
    void key(KeyCode k) {
        Input::queueKey(k, true);
        Input::queueKey(k, false);
    }
    // The queue keeps its order, so the modifier is already down when the key arrives and goes up
    // only after it.
    void chord(KeyCode modifier, KeyCode k) {
        Input::queueKey(modifier, true);
        key(k);
        Input::queueKey(modifier, false);
    }
    [[nodiscard]] std::string shown() const { return field->textComponent->text(); }

    EventSystem events;
    InputField* field = nullptr;
    std::vector<std::string> seen;
    std::vector<std::string> submitted;
    Connection values;
    Connection submits;
    // The field sits at offset (0, 0), so this is its middle. The other box, at offset -600, is
    // centred at y = 960 - 600 = 360.
    const Vector2 centre{540, 960};
};

} // namespace

TEST_F(TextField, TypesEditsCopiesAndSubmitsThroughInput) {
    Input::queueText("ignored"); // no focus yet
    frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->gameObject().activeSelf());

    click(centre);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::active()) << "the platform's text input (a phone's keyboard) is on";
    EXPECT_TRUE(field->caret->gameObject().activeSelf());

    Input::queueText("Hi 关卡");
    // Removes one character, not one byte: the last one takes three bytes in UTF-8, and the text
    // must end cleanly after the one before it.
    key(KeyCode::Backspace);
    frame();
    EXPECT_EQ(field->text(), "Hi 关");
    EXPECT_FALSE(field->placeholder->gameObject().activeSelf());

    // The IME composes in place; only its commit enters the text.
    Input::queueComposition("ni", 2);
    frame();
    EXPECT_EQ(field->text(), "Hi 关");
    EXPECT_EQ(shown(), "Hi 关ni");
    key(KeyCode::Backspace); // the IME's own key while composing
    Input::queueComposition("", 0);
    Input::queueText("你");
    frame();
    EXPECT_EQ(field->text(), "Hi 关你");
    EXPECT_EQ(shown(), "Hi 关你");

    // Shift+Left twice selects the last two characters; Control+C copies them.
    Input::queueKey(KeyCode::LeftShift, true);
    key(KeyCode::Left);
    key(KeyCode::Left);
    Input::queueKey(KeyCode::LeftShift, false);
    chord(KeyCode::LeftControl, KeyCode::C);
    frame();
    EXPECT_EQ(field->edit().selectedText(), "关你");
    EXPECT_EQ(Clipboard::get(), "关你");

    // End, then paste (line breaks become spaces); a held Backspace repeats.
    key(KeyCode::End);
    Clipboard::set("a\nb");
    chord(KeyCode::RightControl, KeyCode::V);
    frame();
    EXPECT_EQ(field->text(), "Hi 关你a b");
    // One press and two repeats make three deletions, exactly the pasted "a b".
    Input::queueKey(KeyCode::Backspace, true);
    Input::queueKeyRepeat(KeyCode::Backspace);
    Input::queueKeyRepeat(KeyCode::Backspace);
    Input::queueKey(KeyCode::Backspace, false);
    frame();
    EXPECT_EQ(field->text(), "Hi 关你");

    // Home, Delete; Control+A and Control+X empty it into the clipboard.
    key(KeyCode::Home);
    key(KeyCode::Delete);
    frame();
    EXPECT_EQ(field->text(), "i 关你");
    chord(KeyCode::LeftControl, KeyCode::A);
    chord(KeyCode::LeftControl, KeyCode::X);
    frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Clipboard::get(), "i 关你");
    EXPECT_TRUE(field->placeholder->gameObject().activeSelf());

    Input::queueText("err");
    // Text, Return and more text share one frame, so the field has to drop its focus in the middle
    // of the queue for "after" to be ignored.
    key(KeyCode::Return);
    Input::queueText("after"); // the focus went with the submit
    frame();
    EXPECT_EQ(submitted, std::vector<std::string>{"err"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(field->text(), "err");
    EXPECT_FALSE(field->caret->gameObject().activeSelf());
    EXPECT_EQ(seen.back(), "err");
    EXPECT_EQ(seen.front(), "Hi 关卡") << "one change a frame's text, then each edit";
}

TEST_F(TextField, APressElsewhereEndsTheFocusAndThePressOnTheFieldKeepsIt) {
    click(centre);
    ASSERT_TRUE(field->isFocused());
    // The field reaches 300 to each side of its middle, so 200 to the right is still inside.
    click(centre + Vector2{200, 0});
    EXPECT_TRUE(field->isFocused()) << "a press inside the field";
    click({540, 360});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    Input::queueText("x");
    frame();
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextField, TheCaretSitsAfterWhatComesBeforeIt) {
    // The caret's place depends on the widths of the characters, so a real font has to be loaded.
    field->textComponent->setFont(
        Font::load(std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Fonts/InkpassSans.ttf"));
    ASSERT_NE(field->textComponent->font(), nullptr);
    click(centre);
    // Two equal letters have equal widths, so the two caret steps measured below should match.
    Input::queueText("WW");
    frame();
    const float afterTwo = field->caret->position().x;
    key(KeyCode::Left);
    frame();
    const float afterOne = field->caret->position().x;
    key(KeyCode::Home);
    frame();
    const float atStart = field->caret->position().x;
    // The middle at 540 less half the width of 600 puts the left edge at 240.
    EXPECT_NEAR(atStart, 540 - 300, 1.0F) << "the text's left edge";
    EXPECT_GT(afterOne, atStart + 5);
    EXPECT_NEAR(afterTwo - afterOne, afterOne - atStart, 1.5F);
}
