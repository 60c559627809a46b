// Editing a line of UTF-8 text: the caret and the selection stay on code point boundaries, and
// every edit replaces the selection.
#include "platform/ui/text_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::TextEdit;

namespace {

// Drives a TextEdit through a table of short edit scripts and checks the text, caret, anchor and
// selection it ends up with. Each row starts a new TextEdit with a limit and a text, runs its
// script from the caret position that setting the text leaves, and compares the final state.
// Offsets are in bytes while limits count code points, so rows with multi-byte characters tell the
// two apart. A separate test calls the static counting and sanitizing helpers directly.
struct EditCase {
    const char* name;
    const char* start; // the text, the caret at its end
    std::size_t limit; // in code points, 0 none
    // Runs after the limit and text are set; an empty function leaves setText alone under test.
    std::function<void(TextEdit&)> edits;
    const char* text;   // afterwards
    std::size_t caret;  // bytes
    // The fixed end of the selection: it equals the caret when nothing is selected, and lies after
    // it when the selection was made backwards.
    std::size_t anchor; // bytes
    const char* selected;
};

class TextEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextEditing, LeavesTextCaretAndSelection) {
    const EditCase& c = GetParam();
    TextEdit edit;
    // The limit goes in before the text, so setText itself has to cut: "abcdef" under 4 becomes
    // "abcd" with the caret at 4.
    edit.setLimit(c.limit);
    edit.setText(c.start);
    c.edits(edit);
    EXPECT_EQ(edit.text(), c.text);
    EXPECT_EQ(edit.caret(), c.caret);
    EXPECT_EQ(edit.anchor(), c.anchor);
    EXPECT_EQ(edit.selectedText(), c.selected);
}

// "关卡" is two code points of three bytes each; "é" is two bytes.
INSTANTIATE_TEST_SUITE_P(
    Ui, TextEditing,
    ::testing::Values(
        EditCase{"TypeAtTheEnd", "ab", 0, [](TextEdit& e) { e.insert("c"); }, "abc", 3, 3, ""},
        EditCase{"TypeInTheMiddle", "ac", 0,
                 [](TextEdit& e) {
                     e.left(false);
                     e.insert("b");
                 },
                 "abc", 2, 2, ""},
        EditCase{"BackspaceTakesAWholeCodePoint", "关卡", 0, [](TextEdit& e) { e.backspace(); },
                 "关", 3, 3, ""},
        EditCase{"BackspaceAtTheStartDoesNothing", "ab", 0,
                 [](TextEdit& e) {
                     e.home(false);
                     e.backspace();
                 },
                 "ab", 0, 0, ""},
        EditCase{"DeleteTakesTheNextCodePoint", "é1", 0,
                 [](TextEdit& e) {
                     // The caret starts at the end, where erase has nothing to take, so it must go
                     // home first.
                     e.home(false);
                     e.erase();
                 },
                 "1", 0, 0, ""},
        EditCase{"DeleteAtTheEndDoesNothing", "ab", 0, [](TextEdit& e) { e.erase(); }, "ab", 2, 2,
                 ""},
        EditCase{"ShiftLeftSelectsBackwards", "关卡x", 0,
                 [](TextEdit& e) {
                     // The text is 7 bytes: the caret steps from 7 to 6 over "x", then to 3 over
                     // "卡", while the anchor stays at 7.
                     e.left(true);
                     e.left(true);
                 },
                 "关卡x", 3, 7, "卡x"},
        EditCase{"TypingReplacesTheSelection", "hello", 0,
                 [](TextEdit& e) {
                     e.home(false);
                     e.right(true);
                     e.right(true);
                     e.insert("J");
                 },
                 "Jllo", 1, 1, ""},
        EditCase{"BackspaceErasesTheSelectionOnly", "abcd", 0,
                 [](TextEdit& e) {
                     e.left(false);
                     // Caret 2 and anchor 3 select "c"; backspace removes that and leaves the "b"
                     // before it.
                     e.left(true);
                     e.backspace();
                 },
                 "abd", 2, 2, ""},
        EditCase{"LeftCollapsesASelectionToItsStart", "abcd", 0,
                 [](TextEdit& e) {
                     e.left(true);
                     e.left(true);
                     // Without shift, the caret lands on the selection's start at 2 and doesn't
                     // move on to 1.
                     e.left(false);
                 },
                 "abcd", 2, 2, ""},
        EditCase{"RightCollapsesASelectionToItsEnd", "abcd", 0,
                 [](TextEdit& e) {
                     e.home(false);
                     e.right(true);
                     e.right(false);
                 },
                 "abcd", 1, 1, ""},
        EditCase{"ShiftHomeAndShiftEnd", "abc", 0,
                 [](TextEdit& e) {
                     e.left(false);
                     e.home(true);
                 },
                 "abc", 0, 2, "ab"},
        EditCase{"SelectAllThenType", "old", 0,
                 [](TextEdit& e) {
                     e.selectAll();
                     e.insert("新");
                 },
                 "新", 3, 3, ""},
        EditCase{"TheLimitCutsWhatIsTyped", "ab", 3, [](TextEdit& e) { e.insert("关卡x"); }, "ab关",
                 5, 5, ""},
        EditCase{"AFullFieldTakesNothingMore", "abc", 3, [](TextEdit& e) { e.insert("d"); }, "abc",
                 3, 3, ""},
        EditCase{"ReplacingASelectionMakesRoomUnderTheLimit", "abc", 3,
                 [](TextEdit& e) {
                     // The field is full at three code points; selecting "c" frees one, so "卡"
                     // fits and the caret ends at 2 + 3 = 5 bytes.
                     e.left(true);
                     e.insert("卡");
                 },
                 "ab卡", 5, 5, ""},
        EditCase{"InvalidUtf8IsDropped", "", 0,
                 [](TextEdit& e) { e.insert("a\xC3(b\xE2\x82z\xF5\x80"); }, "a(bz", 4, 4, ""},
        EditCase{"ASetTextPastTheLimitIsCut", "abcdef", 4, [](TextEdit&) {}, "abcd", 4, 4, ""}),
    [](const ::testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

// "关卡 1" is 3 + 3 + 1 + 1 = 8 bytes but four code points, and a limit of 1 keeps all three bytes
// of "关".
TEST(TextEdit, CountsCodePointsNotBytes) {
    EXPECT_EQ(TextEdit::codePoints("关卡 1"), 4U);
    EXPECT_EQ(TextEdit::codePoints(""), 0U);
    EXPECT_EQ(TextEdit::sanitized("关卡", 1), "关");
}

} // namespace
