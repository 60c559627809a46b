/*
 * Tests turning scene files into live objects. The fixture writes a JSON text to one fixed path,
 * loads it through SceneLoader with a component registry of its own, and then looks at the
 * engine's scene and the log. Errors come in two sizes, with a parameterised suite for each: a
 * mistake in one object or field costs one log line while the rest loads, but a document that
 * cannot be read as a scene is rejected whole and the scene before it stays. Types have to be
 * registered before a load, as the loader skips those it does not know.
 */
#include "asset_dir.h"
#include "probe.h"

#include "platform/core/core.h"
#include "platform/registry/transform_fields.h"
#include "platform/resources/scene_loader.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using resourcestest::AssetDir;
using resourcestest::Probe;

namespace {

// The registry belongs to the fixture and is handed to each SceneLoader, so these tests do not
// rely on what is registered with Resources. It is built before the constructor body, which fills
// it.
struct SceneFiles : ::testing::Test {
    SceneFiles() {
        registerTransform(registry);
        registerRectTransform(registry);
        resourcestest::registerProbes(registry);
    }
    Engine engine;
    ComponentRegistry registry;
    AssetDir assets{"scene_files"};
    LogCapture log;

    // Uses the same file each time, so a second call replaces the document. The loader is given
    // the path without .scene.json, which it adds itself. True means that a scene was loaded, not
    // that it had no errors: single bad fields are only logged.
    bool load(const std::string& json) {
        assets.write("Scenes/T.scene.json", json);
        return SceneLoader(registry).load("Scenes/T");
    }
    // Gives null both when the path names no object and when the object has no Probe; a test that
    // has to tell these apart calls find() itself.
    Probe* probe(const char* path) const {
        GameObject* go = engine.current().scene().find(path);
        return go != nullptr ? go->getComponent<Probe>() : nullptr;
    }
};

} // namespace

TEST_F(SceneFiles, BuildsTheTreeWiresReferencesBeforeAwakeAndAppliesEveryField) {
    assets.writePng("UI/dot.png", 4, 4);
    // Root refers to Kid and Other, which come after it, and Other refers back to Root. No
    // building order would have every target ready, so references can be resolved only once all
    // objects exist, and that has to happen before the first awake.
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Root", "components": [
         {"type": "Probe", "speed": 2.5, "count": 3, "label": "墨迹", "tint": [1, 0, 0, 0.5],
          "offset": [4, -2], "shade": [0, 1, 0, 1], "target": {"ref": "Root/Kid"},
          "peer": {"ref": "Other", "component": "Probe"}, "sprite": "UI/dot",
          "mode": "sliced", "weights": [1, 2.5]},
         {"type": "Transform", "position": [10, 20, 0], "scale": [2, 2]}],
       "children": [{"name": "Kid", "active": false, "tag": "Player",
                     "children": [{"name": "Grandkid"}]}]},
      {"name": "Other", "components": [{"type": "Probe", "target": {"ref": "Root"}}]}
    ]})"));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    Probe* root = probe("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->m_speed, 2.5F);
    EXPECT_EQ(root->m_count, 3);
    EXPECT_EQ(root->m_label, "墨迹");
    EXPECT_EQ(root->m_tint, (Color{1, 0, 0, 0.5F}));
    EXPECT_FLOAT_EQ(root->m_offset.y, -2.0F);
    // The file gives the channels of a Color32 from 0 to 1, as for a Color, and they are scaled on
    // the way in: 1 becomes 255.
    EXPECT_EQ(root->m_shade, (Color32{0, 255, 0, 255}));
    // A choice is stored as its place in the list of allowed names: "simple" is 0 and "sliced" is
    // 1.
    EXPECT_EQ(root->m_mode, 1);
    EXPECT_EQ(root->m_weights, (std::vector<float>{1.0F, 2.5F}));
    ASSERT_NE(root->m_sprite, nullptr);
    EXPECT_EQ(root->m_sprite->texture()->width(), 4);
    // Both references resolved before anything woke, whatever the document order.
    EXPECT_EQ(root->m_targetAtAwake, "Kid");
    EXPECT_EQ(root->m_peerAtAwake, "Other");
    Probe* other = probe("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_targetAtAwake, "Root");

    const Transform& t = root->transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.0F);
    EXPECT_FLOAT_EQ(t.localScale().y, 2.0F);
    ASSERT_EQ(t.childCount(), 1);
    GameObject& kid = t.getChild(0).gameObject();
    EXPECT_FALSE(kid.activeSelf());
    EXPECT_EQ(kid.tag(), "Player");
    // Root gives no tag in the document, so it has the default one.
    EXPECT_EQ(root->gameObject().tag(), "Untagged");
    EXPECT_EQ(kid.transform().getChild(0).gameObject().name(), "Grandkid");
    // Grandkid sets no flag of its own; it is inactive because Kid above it is switched off.
    EXPECT_FALSE(kid.transform().getChild(0).gameObject().activeInHierarchy());
}

TEST_F(SceneFiles, ARectTransformThatLeavesOutItsPlaceSitsAtItsAnchorsUnderAnyPivot) {
    // The parent's rect spans x -200..0 and y 0..100 (pivot at its bottom right), so a child's
    // centred anchors put it at (-100, 50) in the parent's space.
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Panel", "components": [
         {"type": "RectTransform", "pivot": [1, 0], "sizeDelta": [200, 100]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}]},
                    {"name": "Badge", "components": [
                       {"type": "RectTransform", "anchoredPosition": [10, 5]}]}]}
    ]})"));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // A RectTransform in the document takes the place of the plain Transform, so transform()
    // itself has to be one; the cast gives null if it is not.
    const auto* label =
        dynamic_cast<RectTransform*>(&engine.scene().find("Panel/Label")->transform());
    ASSERT_NE(label, nullptr);
    // Zero here does not mean a local position of zero. The anchors sit at the middle of the
    // panel, x (-200 + 0) / 2 = -100 and y (0 + 100) / 2 = 50, and the label has to follow them.
    EXPECT_EQ(label->anchoredPosition(), (Vector2{0, 0})) << "the documented default";
    EXPECT_FLOAT_EQ(label->localPosition().x, -100.0F);
    EXPECT_FLOAT_EQ(label->localPosition().y, 50.0F);
    const auto* badge =
        dynamic_cast<RectTransform*>(&engine.scene().find("Panel/Badge")->transform());
    ASSERT_NE(badge, nullptr);
    // The anchored position is an offset from the anchors: -100 + 10 = -90, and 50 + 5 = 55.
    EXPECT_FLOAT_EQ(badge->localPosition().x, -90.0F);
    EXPECT_FLOAT_EQ(badge->localPosition().y, 55.0F);
}

// One document with one mistake. If the survivor has a Probe, the document has to give it a count
// of 7, because the test looks for that value.
struct BadDocument {
    const char* what;
    const char* objects;  // the scene's "objects" list
    const char* expected; // the one error line, after "Scenes/T.scene.json: "
    const char* survivor; // an object that must still be built
};

// SceneFiles is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SceneFileErrors : public SceneFiles, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(SceneFileErrors, OneLineNamingFileObjectAndFieldAndTheRestLoads) {
    const BadDocument& c = GetParam();
    // A mistake inside an object does not fail the load. `objects` holds the inside of the list,
    // so a case can give several objects with commas between them.
    ASSERT_TRUE(load(std::string(R"({"objects": [)") + c.objects + "]}"));
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    // Compares the whole line, so a change to the wording of a message has to be made in the cases
    // below too.
    EXPECT_EQ(log.lines().front().text, std::string("Scenes/T.scene.json: ") + c.expected);
    ASSERT_NE(engine.scene().find(c.survivor), nullptr) << c.survivor;
    // The component's other fields went in despite the bad one.
    if (Probe* p = probe(c.survivor)) {
        // 7 differs from the default of 0, so it can only come from the document. Survivors
        // without a Probe skip this check. Where A has two probes, getComponent gives the first,
        // which has the good count.
        EXPECT_EQ(p->m_count, 7);
    }
}

// Messages name an object by its path, or by its index from 0 where it has no usable name, as in
// A/children[0] and objects[1]. -1e39 and 3.5e38 fit a double and so get past the parser, but
// exceed a float's limit of about 3.4e38. A path shared by several objects is logged as an error,
// yet the reference is still set, to the first of them.
INSTANTIATE_TEST_SUITE_P(
    Validation, SceneFileErrors,
    ::testing::Values(
        BadDocument{"unknown type",
                    R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"},
                        {"type": "Probe", "count": 7}]}]})",
                    R"(A/B: unknown component type "Nope" (skipped))", "A/B"},
        BadDocument{"tag not a string",
                    R"({"name": "A", "tag": 3, "components": [{"type": "Probe", "count": 7}]})",
                    R"(A: "tag": expected a string, got 3)", "A"},
        BadDocument{"unknown field",
                    R"({"name": "A", "components": [{"type": "Probe", "sped": 1, "count": 7}]})",
                    "A: Probe.sped: unknown field", "A"},
        BadDocument{"string for a number",
                    R"({"name": "A", "children": [{"name": "B", "components": [
                        {"type": "Probe", "speed": "fast", "count": 7}]}]})",
                    R"(A/B: Probe.speed: expected a number, got "fast")", "A/B"},
        BadDocument{"fraction for a whole number",
                    R"({"name": "A", "components": [{"type": "Probe", "count": 7},
                        {"type": "Probe", "count": 1.5}]})",
                    "A: Probe.count: expected a whole number, got 1.5", "A"},
        BadDocument{"short colour",
                    R"({"name": "A", "components": [{"type": "Probe", "tint": [1, 0],
                        "count": 7}]})",
                    "A: Probe.tint: expected a colour [r, g, b, a], got [1,0]", "A"},
        BadDocument{"short colour into a member",
                    R"({"name": "A", "components": [{"type": "Probe", "shade": [1],
                        "count": 7}]})",
                    "A: Probe.shade: expected a colour [r, g, b, a], got [1]", "A"},
        BadDocument{"vector with a string",
                    R"({"name": "A", "components": [{"type": "Probe", "offset": [1, "x"],
                        "count": 7}]})",
                    R"(A: Probe.offset: expected [x, y], got [1,"x"])", "A"},
        BadDocument{"bad choice",
                    R"({"name": "A", "components": [{"type": "Probe", "mode": "tiled",
                        "count": 7}]})",
                    R"(A: Probe.mode: expected one of "simple", "sliced", got "tiled")", "A"},
        BadDocument{"bad list element",
                    R"({"name": "A", "components": [{"type": "Probe", "weights": [1, true],
                        "count": 7}]})",
                    "A: Probe.weights[1]: expected a number, got true", "A"},
        BadDocument{"reference to nothing",
                    R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "A/Gone"},
                        "count": 7}]})",
                    R"(A: Probe.target: reference "A/Gone" names no object of this document)", "A"},
        BadDocument{"reference without the component",
                    R"({"name": "A", "components": [{"type": "Probe", "peer": {"ref": "B"},
                        "count": 7}]}, {"name": "B"})",
                    R"(A: Probe.peer: "B" has no component that fits this field)", "A"},
        BadDocument{"reference naming a missing component",
                    R"({"name": "A", "components": [{"type": "Probe",
                        "peer": {"ref": "B", "component": "Marker"}, "count": 7}]}, {"name": "B"})",
                    R"(A: Probe.peer: "B" has no Marker)", "A"},
        BadDocument{
            "reference to a shared path",
            R"({"name": "A", "components": [{"type": "Probe", "target": {"ref": "B"},
                        "count": 7}]}, {"name": "B"}, {"name": "B"})",
            R"(A: Probe.target: reference "B" names several objects; the first one is used)", "A"},
        BadDocument{"reference that is not one",
                    R"({"name": "A", "components": [{"type": "Probe", "target": "B",
                        "count": 7}]}, {"name": "B"})",
                    R"(A: Probe.target: expected a reference {"ref": "Object/Path"}, got "B")",
                    "A"},
        BadDocument{"missing picture",
                    R"({"name": "A", "components": [{"type": "Probe", "sprite": "UI/none",
                        "count": 7}]})",
                    R"(A: Probe.sprite: no picture "UI/none" under the asset root)", "A"},
        BadDocument{"nameless object",
                    R"({"name": "A", "children": [{"children": [{"name": "Lost"}]}]})",
                    R"(A/children[0]: object without a "name" (skipped with its children))", "A"},
        BadDocument{"root that is not an object", R"({"name": "A"}, 42)",
                    "objects[1]: expected an object {\"name\": ...}, got 42", "A"},
        BadDocument{"active not a bool", R"({"name": "A", "active": "yes"})",
                    R"(A: "active": expected true or false, got "yes")", "A"},
        BadDocument{"float beyond float range",
                    R"({"name": "A", "components": [{"type": "Probe", "speed": -1e39,
                        "count": 7}]})",
                    "A: Probe.speed: expected a number within float range, got -1e+39", "A"},
        BadDocument{"vector beyond float range",
                    R"({"name": "A", "components": [{"type": "Probe", "offset": [1, 3.5e38],
                        "count": 7}]})",
                    "A: Probe.offset: expected [x, y] within float range, got [1,3.5e+38]", "A"},
        BadDocument{"component without a type", R"({"name": "A", "components": [{"speed": 1}]})",
                    R"(A: component without a "type": {"speed":1})", "A"}),
    [](const auto& param) {
        // GoogleTest takes only letters, digits and underscores in these names and needs them to
        // be unique, so `what` may hold just those and spaces: "bad choice" becomes bad_choice.
        std::string name = param.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// Here `text` is the whole file, not just its objects, and `expected` need only be a part of the
// logged line. `what` becomes the test name unchanged, so it cannot contain spaces.
struct BadFile {
    const char* what;
    const char* text; // null: no file at all
    const char* expected;
};

/// `depth` objects, each the only child of the one before.
std::string deepScene(int depth) {
    // Each object opens two levels, itself and its list of children. 5000 objects therefore nest
    // 10002 levels deep, with the document and its "objects" list counted.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) {
        text += R"({"name": "N", "children": [)";
    }
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text + "]}";
}

/// A field whose value is a list nested `depth` deep.
std::string deepField(int depth) {
    // The ending closes the five levels opened before the value: component, component list,
    // object, object list and document. The result is valid JSON, so depth is the only reason to
    // refuse it.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "weights": )" +
           std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}]}]}";
}

// BadFile stores bare pointers, so these texts sit at namespace scope, where they live until the
// last test that reads them.
const std::string kDeepScene = deepScene(5000);
const std::string kDeepField = deepField(50000);
// A valid scene padded past the largest document a scene may be.
const std::string kHugeScene = R"({"objects": [{"name": "A"}])" + std::string(9'000'000, ' ') + "}";

class SceneFileRejected : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneFileRejected, OneLineAndTheOldSceneStays) {
    const BadFile& c = GetParam();
    ASSERT_TRUE(load(R"({"objects": [{"name": "Old"}]})"));
    // The document that built Old is still on disk. Left there, it would make the case without a
    // text load Old again and succeed.
    std::filesystem::remove(assets.root() / "Scenes/T.scene.json");
    if (c.text != nullptr) {
        assets.write("Scenes/T.scene.json", c.text);
    }
    log.clear();
    EXPECT_FALSE(SceneLoader(registry).load("Scenes/T"));
    // Lines of every severity count here, so a rejected file may not add a warning about its
    // contents either.
    ASSERT_EQ(log.lines().size(), 1U);
    EXPECT_NE(log.lines().front().text.find(c.expected), std::string::npos)
        << log.lines().front().text;
    // Old is still found, so the document has to be judged before the current scene is touched.
    EXPECT_NE(engine.scene().find("Old"), nullptr);
}

// The large file is 27 characters, 9,000,000 spaces and a closing brace, which makes the 9000028
// bytes of the message; the limit of 8388608 is 8 * 1024 * 1024. 1e999 is too large even for a
// double, so it fails the whole document in the parser, unlike the -1e39 above, which costs only
// its field.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileRejected,
    ::testing::Values(BadFile{"missing", nullptr, "Scenes/T.scene.json: no such scene"},
                      BadFile{"not_json", "{\"objects\": [", "Scenes/T.scene.json: not JSON"},
                      BadFile{"a_list", "[{\"name\": \"A\"}]", "Scenes/T.scene.json: not a scene"},
                      BadFile{"no_objects", "{\"roots\": []}", "Scenes/T.scene.json: not a scene"},
                      BadFile{"number_overflow",
                              R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                                  "speed": 1e999}]}]})",
                              "Scenes/T.scene.json: not JSON ([json.exception.out_of_range.406] "
                              "number overflow parsing '1e999')"},
                      BadFile{"deep_objects", kDeepScene.c_str(),
                              "Scenes/T.scene.json: nested deeper than 128 levels"},
                      BadFile{"deep_field", kDeepField.c_str(),
                              "Scenes/T.scene.json: nested deeper than 128 levels"},
                      BadFile{"too_large", kHugeScene.c_str(),
                              "Scenes/T.scene.json: is 9000028 bytes, more than the 8388608 it "
                              "may have; no scene loaded"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(SceneFiles, PathsOutsideTheAssetRootAreRefused) {
    // A real scene at the asset root, where Scenes/../Secret would lead if it were resolved. That
    // path is refused for its form, even though it ends inside the root.
    assets.write("Secret.scene.json", R"({"objects": [{"name": "X"}]})");
    for (const char* path : {"../scene_files/Secret", "/etc/passwd", "Scenes/../Secret"}) {
        log.clear();
        EXPECT_FALSE(SceneLoader(registry).load(path)) << path;
        EXPECT_EQ(log.count(LogSeverity::Error), 1) << path;
    }
    // A false result alone would not show that nothing was built, so the scene is searched as
    // well.
    EXPECT_EQ(engine.scene().find("X"), nullptr);
}
