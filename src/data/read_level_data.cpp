/*
 * Loads the level catalogue, a JSON file under the application's data path, into DataManager in
 * one of two ways. The strict read, run by start, fills levelData and throws on a missing key or a
 * wrong container type. The field-mapping read fills levelDataByEngine and keeps defaults instead.
 * Both share the path, file reading and parsing steps, so an unreadable file or a top level that
 * is no object throws in either.
 */
#include "data/read_level_data.h"
#include "platform/registry/component_registry.h"

#include "framework/log.h"
#include "platform/core/application.h"
#include "platform/core/json_document.h"
#include "platform/core/text_file.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>

namespace inkpass {
namespace {

using Json = nlohmann::json;

// Being noreturn lets Parse and Required call it without returning a value afterwards. The text
// names file and place, ending for instance in levels[3].rs: missing key "top".
[[noreturn]] void Fail(const std::string& file, const std::string& what) {
    throw std::runtime_error("ReadLevelData: " + file + ": " + what);
}

// A leaf of another type than the catalogue's reads as empty text or 0.
std::string TextLeaf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

int IntLeaf(const Json& value) {
    // True for signed and unsigned integers but not for floats, so 3 passes while 3.0 and "3" read
    // as 0.
    if (value.is_number_integer()) {
        // Out-of-range integers are not a level number either.
        if (value.is_number_unsigned()) {
            // The parser keeps non-negative integers as unsigned, so an ordinary level number
            // comes this way. Comparing in 64 bits before the cast makes 2147483648 read as 0
            // instead of wrapping.
            const auto n = value.get<std::uint64_t>();
            return n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? static_cast<int>(n)
                       : 0;
        }
        const auto n = value.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                   ? static_cast<int>(n)
                   : 0;
    }
    return 0;
}

// Checks presence only: a key holding null passes, and the leaf readers then turn it into empty
// text or 0. The result refers into the object, which must outlive it.
const Json& Required(const std::string& file, const Json& object, const char* key,
                     const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(file, where + ": missing key \"" + key + "\"");
    }
    return *it;
}

Json Parse(const std::string& file, const std::string& text) {
    try {
        return platform::parseJson(text);
    } catch (const std::exception& error) {
        // Rethrows the parser's error with the file's path added.
        Fail(file, std::string("not valid JSON (") + error.what() + ")");
    }
}

/// The catalogue's top level, which must be an object.
Json ParseObject(const std::string& file, const std::string& text) {
    Json root = Parse(file, text);
    if (!root.is_object()) {
        Fail(file, "the top level is not an object");
    }
    return root;
}

} // namespace

void ReadLevelData::start() {
    dmg = DataManager::Instance();
    ReadCatalog();
}

// The parts are joined without adding a separator, so one of them has to bring it.
std::string ReadLevelData::CatalogFile() {
    return platform::Application::dataPath() + kCatalogPath;
}

std::string ReadLevelData::ReadCatalogText(const std::string& file) {
    std::string error;
    auto text = platform::readTextFile(file, kMaxCatalogBytes, error);
    if (!text) {
        Fail(file, error);
    }
    // Moves the text out of the optional, which saves copying the whole catalogue.
    return std::move(*text);
}

void ReadLevelData::ReadCatalog() {
    // Needed when this is called before start has set the pointer.
    if (!dmg) {
        dmg = DataManager::Instance();
    }
    ReadCatalogInto(*dmg);
}

// Writes into the manager as it goes: if levels[2] is malformed, the exception leaves the note and
// the first two levels in place.
void ReadLevelData::ReadCatalogInto(DataManager& dataManager) {
    const std::string file = CatalogFile();
    const Json root = ParseObject(file, ReadCatalogText(file));
    LevelData& data = dataManager.levelData;
    data.note = TextLeaf(Required(file, root, "note", "top level"));
    Log::D(data.note);
    // Starts a fresh list, so reading again replaces the earlier levels and does not append to
    // them.
    data.levels.emplace();
    const Json& levels = Required(file, root, "levels", "top level");
    if (!levels.is_array()) {
        Fail(file, "\"levels\" is not an array");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The place named in error messages; with ".rs" added it covers the nested object too.
        const std::string where = "levels[" + std::to_string(i) + "]";
        const Json& element = levels[i];
        if (!element.is_object()) {
            Fail(file, where + " is not an object");
        }
        LevelInfo info;
        info.lv = IntLeaf(Required(file, element, "lv", where));
        const Json& rs = Required(file, element, "rs", where);
        if (!rs.is_object()) {
            Fail(file, where + ".rs is not an object");
        }
        info.rs.botton = TextLeaf(Required(file, rs, "bottom", where + ".rs"));
        info.rs.top = TextLeaf(Required(file, rs, "top", where + ".rs"));
        info.rs.answer = TextLeaf(Required(file, rs, "answer", where + ".rs"));
        data.levels->push_back(std::move(info));
    }
}

void ReadLevelData::ReadCatalogByFieldMapping() {
    if (!dmg) {
        dmg = DataManager::Instance();
    }
    const std::string file = CatalogFile();
    const Json root = ParseObject(file, ReadCatalogText(file));
    // Field mapping: what is missing or of another type keeps its default.
    inkpass::LevelDataByEngine data;
    if (const auto note = root.find("note"); note != root.end()) {
        data.note = TextLeaf(*note);
    }
    if (const auto levels = root.find("levels"); levels != root.end() && levels->is_array()) {
        for (const Json& element : *levels) {
            LevelInfo info;
            // An element that is no object still adds a default entry, so list positions keep
            // matching the file: an object, a 7 and an object give three entries, the middle one
            // with lv 0.
            if (element.is_object()) {
                if (const auto lv = element.find("lv"); lv != element.end()) {
                    info.lv = IntLeaf(*lv);
                }
                if (const auto rs = element.find("rs"); rs != element.end() && rs->is_object()) {
                    const auto leaf = [&](const char* key) {
                        const auto it = rs->find(key);
                        return it != rs->end() ? TextLeaf(*it) : std::string();
                    };
                    // Looks up the field's own spelling, unlike the strict read, which asks for
                    // "bottom"; a catalogue with only that key leaves this empty.
                    info.rs.botton = leaf("botton");
                    info.rs.top = leaf("top");
                    info.rs.answer = leaf("answer");
                }
            }
            data.levels.push_back(std::move(info));
        }
    }
    // Handed over only once complete, so an exception on the way leaves the earlier value
    // untouched.
    dmg->levelDataByEngine = std::move(data);
}

void registerReadLevelData(platform::ComponentRegistry& registry) {
    // The registered name is a separate literal, so renaming the class does not change it.
    registry.add<ReadLevelData>("ReadLevelData");
}

} // namespace inkpass
