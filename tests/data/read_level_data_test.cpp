/*
 * Tests how ReadLevelData turns a levels.json text into the DataManager's level data. The fixture
 * writes each text to a folder of its own, points the application data path there and runs the
 * component for one frame; results are then read from the DataManager and errors from the captured
 * log. The parameterised suites separate values that are tolerated, such as a leaf of the wrong
 * type, from faults that stop the read. A second reading method, which matches keys to field
 * names, is called directly and has different rules.
 */
#include "data/data_components.h"
#include "data/data_manager.h"
#include "data/read_level_data.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"
#include "platform/registry/component_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace inkpass;

namespace {

// A flat copy of a level with a defaulted equality, so whole lists can be compared in one
// expectation, order included.
struct Level {
    int lv;
    std::string bottom, top, answer;
    friend bool operator==(const Level&, const Level&) = default;
};

std::vector<Level> levelsOf(const std::vector<LevelInfo>& infos) {
    std::vector<Level> out;
    for (const LevelInfo& info : infos) {
        // The field is spelled "botton" while the normal reader takes the JSON key "bottom"; the
        // spelling matters again in the field-mapping test.
        out.push_back({info.lv, info.rs.botton, info.rs.top, info.rs.answer});
    }
    return out;
}

// Runs a ReadLevelData over `json` (nullopt: no file) as the scene would, on a fresh
// DataManager, and keeps what the platform log said.
struct Catalogue : ::testing::Test {
    platform::LogCapture log;
    std::shared_ptr<DataManager> dm;
    std::string file;

    // The old object is closed before the store, and the new one is made last, so it loads from an
    // empty store and has no levels yet.
    void SetUp() override {
        platform::Debug::setQuiet(true);
        DataManager::Instance()->Close();
        platform::PlayerPrefs::close();
        dm = DataManager::Instance();
    }
    void TearDown() override {
        dm->Close();
        // The data path is global, so it must not keep pointing at this test's temporary folder.
        platform::Application::setDataPath("assets");
        platform::Debug::setQuiet(false);
    }

    // A folder per test, so that tests running side by side never share a file.
    void run(const std::optional<std::string>& json) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder =
            std::string("catalogue_") + test->test_suite_name() + "_" + test->name();
        // Parameterised suites and tests have names with slashes, such as "Files/CatalogueShapes".
        // Left in place, they would turn one folder name into nested folders.
        for (char& c : folder) {
            c = c == '/' ? '_' : c;
        }
        const std::filesystem::path root = std::filesystem::path(INKPASS_TEST_TMP) / folder;
        // Removes what an earlier run may have left behind; otherwise the missing-file case could
        // find an old levels.json.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Datas");
        file = (root / "Datas" / "levels.json").string();
        if (json) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before the component opens the file.
            std::ofstream(file) << *json;
        }
        platform::Application::setDataPath(root.string());
        // The engine lives only for this call. The results outlast it because the DataManager held
        // by the fixture owns them, so tests can check them once run() returns.
        platform::Engine engine;
        platform::GameObject::create("ReadLevelData").addComponent<ReadLevelData>();
        engine.tick(0.01F);
    }

    // Returns the first line logged as an exception, or an empty text if there is none, which the
    // tests take as a read without errors.
    [[nodiscard]] std::string errorText() const {
        for (const auto& line : log.lines()) {
            if (line.severity == platform::LogSeverity::Exception) {
                return line.text;
            }
        }
        return {};
    }
};

struct ShapeCase {
    const char* label;
    std::string json;
    std::string note;
    std::vector<Level> levels;
};

class CatalogueShapes : public Catalogue, public ::testing::WithParamInterface<ShapeCase> {};

// A nullopt note means the fault came before the note was stored, so the old value must remain.
// For the levels, nullopt differs from 0: with 0 the list was created but nothing was added to it.
struct FaultCase {
    const char* label;
    std::optional<std::string> json;
    std::string fault; // part of the error after the file name
    std::optional<std::string> note;
    std::optional<std::size_t> levelsKept; // nullopt: the list was never made
};

class CatalogueFaults : public Catalogue, public ::testing::WithParamInterface<FaultCase> {};

} // namespace

TEST_P(CatalogueShapes, LeavesOfAnotherTypeReadAsEmptyTextOrZero) {
    const ShapeCase& row = GetParam();
    run(row.json);
    EXPECT_EQ(errorText(), "") << row.label;
    EXPECT_EQ(dm->levelData.note, row.note) << row.label;
    ASSERT_TRUE(dm->levelData.levels.has_value()) << row.label;
    EXPECT_EQ(levelsOf(*dm->levelData.levels), row.levels) << row.label;
}

// A present key with the wrong type is no error. Text "3" for a level number gives 0, not 3, and
// so do 2.0, 1e2, true, null and a number too large for an int; -4 is a valid integer and is kept.
// Levels stay in file order, so 5 comes before 2. In the last case "botton" is just an extra key
// here, so its "z" is ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueShapes,
    ::testing::Values(
        ShapeCase{"empty level list", R"({"note":"n","levels":[]})", "n", {}},
        ShapeCase{"file order, whatever the numbers",
                  R"({"note":"two","levels":[
                      {"lv":5,"rs":{"bottom":"b5","top":"t5","answer":"a5"}},
                      {"lv":2,"rs":{"bottom":"b2","top":"t2","answer":"a2"}}]})",
                  "two",
                  {{5, "b5", "t5", "a5"}, {2, "b2", "t2", "a2"}}},
        ShapeCase{"lv as text, top as a number",
                  R"({"note":"x","levels":[{"lv":"3","rs":{"bottom":"b","top":7,"answer":"a"}}]})",
                  "x",
                  {{0, "b", "", "a"}}},
        ShapeCase{"only a JSON integer is a level number",
                  R"({"note":"x","levels":[
                      {"lv":2.0,"rs":{"bottom":"","top":"","answer":""}},
                      {"lv":1e2,"rs":{"bottom":"","top":"","answer":""}},
                      {"lv":true,"rs":{"bottom":"","top":"","answer":""}},
                      {"lv":null,"rs":{"bottom":"","top":"","answer":""}},
                      {"lv":99999999999,"rs":{"bottom":"","top":"","answer":""}},
                      {"lv":-4,"rs":{"bottom":"","top":"","answer":""}}]})",
                  "x",
                  {{0, "", "", ""},
                   {0, "", "", ""},
                   {0, "", "", ""},
                   {0, "", "", ""},
                   {0, "", "", ""},
                   {-4, "", "", ""}}},
        ShapeCase{"note and names of other types, extra keys ignored",
                  R"({"note":12,"extra":[1],"levels":[
                      {"lv":1,"more":"x","rs":{"bottom":null,"top":["t"],"answer":{"a":1},"botton":"z"}}]})",
                  "",
                  {{1, "", "", ""}}}));

TEST_P(CatalogueFaults, EndTheReadWithAnErrorNamingTheFileAndKeepWhatWasRead) {
    const FaultCase& row = GetParam();
    // A marker value: if it is still there afterwards, the read stopped before reaching the note.
    dm->levelData.note = "before";
    run(row.json);
    const std::string error = errorText();
    // The expected text starts with the full path, so the error must name the file; whatever
    // follows the given fragment, such as the parser's own wording, is left open.
    EXPECT_NE(error.find(file + ": " + row.fault), std::string::npos) << row.label << ": " << error;
    EXPECT_EQ(dm->levelData.note, row.note.value_or("before")) << row.label;
    ASSERT_EQ(dm->levelData.levels.has_value(), row.levelsKept.has_value()) << row.label;
    if (row.levelsKept) {
        EXPECT_EQ(dm->levelData.levels->size(), *row.levelsKept) << row.label;
    }
}

// The rows follow the order of the read: file, size, syntax, note, levels, then each level. A
// fault in the first steps leaves note and list untouched. A missing "levels" key comes after the
// note is stored and the list created, hence "n" and 0. A fault in levels[1] keeps levels[0],
// hence 1. The size row has 22 characters before the 1048576 spaces and 2 after, which makes
// 1048600 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, CatalogueFaults,
    ::testing::Values(
        FaultCase{"missing file", std::nullopt, "cannot be read", std::nullopt, std::nullopt},
        FaultCase{"not JSON", "levels: none", "not valid JSON", std::nullopt, std::nullopt},
        FaultCase{"larger than a catalogue may be",
                  R"({"note":"n","levels":[)" + std::string(1024 * 1024, ' ') + "]}",
                  "is 1048600 bytes, more than the 1048576 it may have", std::nullopt,
                  std::nullopt},
        FaultCase{"cut short", R"({"note":"n","levels":[{"lv":1)", "not valid JSON", std::nullopt,
                  std::nullopt},
        FaultCase{"number beyond double range", R"({"note":"n","levels":[{"lv":1e999}]})",
                  "not valid JSON ([json.exception.out_of_range.406]", std::nullopt, std::nullopt},
        FaultCase{"nested too deep", std::string(300, '[') + std::string(300, ']'),
                  "not valid JSON (nested deeper than 128 levels)", std::nullopt, std::nullopt},
        FaultCase{"not an object", "[1,2]", "the top level is not an object", std::nullopt,
                  std::nullopt},
        FaultCase{"no note", R"({"levels":[]})", "top level: missing key \"note\"", std::nullopt,
                  std::nullopt},
        FaultCase{"no levels", R"({"note":"n"})", "top level: missing key \"levels\"", "n", 0U},
        FaultCase{"levels not a list", R"({"note":"n","levels":{"lv":1}})",
                  "\"levels\" is not an array", "n", 0U},
        FaultCase{"a level that is not an object", R"({"note":"n","levels":[3]})",
                  "levels[0] is not an object", "n", 0U},
        FaultCase{"second level without top",
                  R"({"note":"n","levels":[
                      {"lv":1,"rs":{"bottom":"b","top":"t","answer":"a"}},
                      {"lv":2,"rs":{"bottom":"b","answer":"a"}}]})",
                  "levels[1].rs: missing key \"top\"", "n", 1U},
        FaultCase{"rs not an object", R"({"note":"n","levels":[{"lv":1,"rs":"x"}]})",
                  "levels[0].rs is not an object", "n", 0U},
        FaultCase{"no lv", R"({"note":"n","levels":[{"rs":{}}]})", "levels[0]: missing key \"lv\"",
                  "n", 0U}));

TEST_F(Catalogue, TheNoteIsWrittenAsADebugLine) {
    run(R"({"note":"hello levels","levels":[]})");
    EXPECT_TRUE(log.contains("hello levels"));
}

// Copies the shipped file into the test folder through run(), so it passes through the same reader
// as the other texts.
TEST_F(Catalogue, TheShippedCatalogueListsThirtyLevels) {
    const std::string shipped = std::string(INKPASS_TEST_SOURCE_ASSETS) + "/Datas/levels.json";
    std::ifstream in(shipped);
    ASSERT_TRUE(in) << shipped;
    std::ostringstream text;
    text << in.rdbuf();
    run(std::move(text).str());
    EXPECT_EQ(errorText(), "");
    EXPECT_FALSE(dm->levelData.note.empty());
    ASSERT_TRUE(dm->levelData.levels.has_value());
    std::vector<Level> expected;
    // Numbers run from 1 without gaps; level 7, for instance, must have "Vellum_Level7-1",
    // "Vellum_Level7-2" and "ImageAnswers7".
    for (int n = 1; n <= 30; ++n) {
        const std::string k = std::to_string(n);
        expected.push_back(
            {n, "Vellum_Level" + k + "-1", "Vellum_Level" + k + "-2", "ImageAnswers" + k});
    }
    EXPECT_EQ(levelsOf(*dm->levelData.levels), expected);
}

TEST_F(Catalogue, TheFieldMappingReadTakesKeysNamedLikeTheFieldsAndDefaultsTheRest) {
    // The normal reader inside run() rejects this text, because the second level has no "lv". That
    // does not matter here: the call is needed to write the file and set the data path for the
    // second reader.
    run(R"({"note":"m","levels":[
                        {"lv":4,"rs":{"botton":"under","bottom":"ignored","top":"over"}},
                        {"rs":{"answer":9}},
                        "junk"]})");
    platform::Engine engine;
    auto& reader = platform::GameObject::create("reader").addComponent<ReadLevelData>();
    // The method is called directly, with no tick on this engine, so the reader is handed its
    // DataManager by hand.
    reader.dmg = dm;
    reader.ReadCatalogByFieldMapping();
    ASSERT_TRUE(dm->levelDataByEngine.has_value());
    EXPECT_EQ(dm->levelDataByEngine->note, "m");
    // This mapping takes "botton" and ignores "bottom", and it fills gaps instead of failing. The
    // second level lacks "lv" and has a number as its answer, giving 0 and empty texts; the text
    // "junk" becomes a level made entirely of defaults.
    EXPECT_EQ(levelsOf(dm->levelDataByEngine->levels),
              (std::vector<Level>{{4, "under", "over", ""}, {0, "", "", ""}, {0, "", "", ""}}));

    // Replaces the file's content with broken JSON. Here the error reaches the caller as an
    // exception, and the catalogue from the earlier successful read stays in place.
    std::ofstream(file) << "{broken";
    EXPECT_THROW(reader.ReadCatalogByFieldMapping(), std::runtime_error);
    EXPECT_EQ(dm->levelDataByEngine->note, "m");
}

TEST_F(Catalogue, AScenePlacedReaderIsBuiltByName) {
    platform::ComponentRegistry registry;
    registerDataComponents(registry);
    const platform::ComponentTypeInfo* type = registry.find("ReadLevelData");
    // Stops the test if the name is not registered, since the pointer is used below.
    ASSERT_NE(type, nullptr);
    platform::Engine engine;
    platform::GameObject& go = platform::GameObject::create("reader");
    // Casting the pointer rather than the reference gives null for a component of another type, so
    // a mismatch is reported as a failed check and not as a thrown exception.
    EXPECT_NE(dynamic_cast<ReadLevelData*>(&type->add(go)), nullptr);
}
