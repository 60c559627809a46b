/*
 * Feeds arbitrary bytes to the game's own loaders and parsers. A target first calls world(), which
 * builds the shared surroundings once, then either writes the bytes to the path its loader reads
 * or passes them on as text. The world outlives each input, so file targets overwrite or remove
 * what the last input left, and those that load through the resource cache clear it first. The
 * functions return 0 whether or not the input was accepted; a failure shows as a crash, a hang, a
 * leak or an escaping exception.
 */
#include "targets.h"

#include "data/data_manager.h"
#include "data/read_level_data.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"
#include "platform/resources/template.h"
#include "platform/sdk/sdk_settings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace inkpassfuzz {
namespace {

namespace fs = std::filesystem;

// The length is given explicitly, so zero bytes within the input are kept.
std::string text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Truncates, so a short input leaves no tail of a longer one. The stream is a temporary that
// closes at the end of the statement, so the bytes are on disk before a loader opens the file.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// One quiet world a process: an engine, an asset root of its own with a picture, a sound and
/// an empty scene that fuzzed documents may name, and a memory-only preference store.
struct World {
    // The process id keeps fuzzers running side by side out of each other's files.
    fs::path root = fs::temp_directory_path() / ("inkpass-fuzz-" + std::to_string(getpid()));
    platform::Engine* engine = nullptr;
    platform::GameObject* catalogueReader = nullptr;

    World() {
        // Must come before the audio system starts, because SDL reads this variable when it picks
        // a driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Debug::setQuiet(true);
        fs::remove_all(root);
        fs::create_directories(root / "Datas");
        platform::Screen::setSize(540, 960);
        platform::Application::setDataPath(root.string());
        platform::Application::setPersistentDataPath((root / "data").string());
        platform::Resources::setRoot(root.string());
        platform::registerEngineComponents(platform::Resources::components());
        platform::PlayerPrefs::close(); // memory only
        platform::AudioSystem::init(platform::AudioMode::Dummy);
        platform::Texture2D(2, 2, platform::Color32{10, 20, 30, 255})
            .savePng((root / "UI" / "dot.png").string());
        writeFile(root / "Scenes" / "Empty.scene.json", R"({"objects": []})");
        // Never destroyed: the fuzzer ends the process with exit().
        engine = new platform::Engine();
        catalogueReader = &platform::GameObject::create("ReadLevelData");
        // Scene loads would otherwise destroy the reader, and levelCatalogue keeps using this
        // pointer for the life of the process.
        platform::dontDestroyOnLoad(*catalogueReader);
        catalogueReader->addComponent<inkpass::ReadLevelData>();
    }
};

World& world() {
    // Built by the first target that runs and never deleted. The static pointer keeps it
    // reachable, so a leak checker doesn't report it.
    static World* instance = new World();
    return *instance;
}

} // namespace

int sceneDocument(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const std::string bytes = text(data, size);
    writeFile(w.root / "Scenes" / "F.scene.json", bytes);
    writeFile(w.root / "F.prefab.json", bytes);
    // Every input uses the same names, so a cached result would hide the new bytes.
    platform::Resources::clearCache();
    platform::SceneLoader().load("Scenes/F");
    w.engine->tick(0.016F);
    if (auto loaded = platform::Resources::loadTemplate("F")) {
        platform::Resources::instantiate(*loaded);
        w.engine->tick(0.016F);
    }
    // Swaps the fuzzed scene for the empty one and runs a frame, so one input's objects don't pile
    // up under the next.
    platform::SceneLoader().load("Scenes/Empty");
    w.engine->tick(0.016F);
    return 0;
}

int levelCatalogue(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    writeFile(w.root / "Datas" / "levels.json", text(data, size));
    auto* reader = w.catalogueReader->getComponent<inkpass::ReadLevelData>();
    for (void (inkpass::ReadLevelData::*read)() :
         {&inkpass::ReadLevelData::ReadCatalog,
          &inkpass::ReadLevelData::ReadCatalogByFieldMapping}) {
        // Each reader has its own try, so an error in the first doesn't skip the second. Other
        // exception types are not caught and count as findings.
        try {
            (reader->*read)();
        } catch (const std::runtime_error&) {
            // A bad catalogue ends the read with an error naming the file: that is the rule.
        }
    }
    return 0;
}

int sdkSettings(const std::uint8_t* data, std::size_t size) {
    world();
    (void)platform::SdkSettings::parse(text(data, size), "fuzz.json");
    return 0;
}

int inputScript(const std::uint8_t* data, std::size_t size) {
    world();
    auto script = platform::ScriptedInput::parse(text(data, size), "fuzz.jsonl");
    (void)script->duration();
    return 0;
}

int storedProgress(const std::uint8_t* data, std::size_t size) {
    world();
    const std::string bytes = text(data, size);
    // The first four bytes are the stored level, the rest the three lists, split at newlines.
    int level = 0;
    // Big-endian: 00 00 01 02 gives 258 and FF FF FF FF gives -1. The shift is done on unsigned
    // because a signed one could overflow. With fewer than four bytes, only those present count.
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) {
        level = static_cast<int>((static_cast<unsigned>(level) << 8U) |
                                 static_cast<unsigned char>(bytes[i]));
    }
    std::string lists[3];
    std::size_t at = std::min<std::size_t>(4, bytes.size());
    for (std::string& list : lists) {
        // Without a newline, find() returns npos and the list runs to the end. After the level
        // bytes, "1|2\n3" gives "1|2", "3" and an empty list; anything after a third newline is
        // ignored.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        list = bytes.substr(at, end - at);
        at = std::min(end + 1, bytes.size());
    }
    // The values go into the store before ReadDatas, or it would read those of the previous input.
    platform::PlayerPrefs::setInt("currentlevel", level);
    platform::PlayerPrefs::setString("brushlist", lists[0]);
    platform::PlayerPrefs::setString("colorlist", lists[1]);
    platform::PlayerPrefs::setString("leveljoin", lists[2]);
    auto manager = inkpass::DataManager::Instance();
    manager->ReadDatas();
    (void)manager->isMaxLevel();
    manager->SaveDatas();
    return 0;
}

int picture(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    // WebP files start with a RIFF header, so the bytes choose the extension. The size test comes
    // first to keep the four-byte read in range.
    const bool webp = size >= 4 && text(data, 4) == "RIFF";
    // Both names are cleared because the previous input may have left the other format, and "P"
    // would then match two files.
    fs::remove(w.root / "P.png");
    fs::remove(w.root / "P.webp");
    writeFile(w.root / (webp ? "P.webp" : "P.png"), text(data, size));
    platform::Resources::clearCache();
    if (auto sprite = platform::Resources::loadSprite("P")) {
        // Reads the far corner, so a pixel buffer smaller than the stated size shows up.
        const auto& texture = *sprite->texture();
        (void)texture.getPixel(texture.width() - 1, texture.height() - 1);
    }
    return 0;
}

int sound(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    // Ogg pages begin with "OggS"; anything else is tried as WAV.
    const bool ogg = size >= 4 && text(data, 4) == "OggS";
    fs::remove(w.root / "S.wav");
    fs::remove(w.root / "S.ogg");
    writeFile(w.root / (ogg ? "S.ogg" : "S.wav"), text(data, size));
    platform::Resources::clearCache();
    (void)platform::Resources::loadAudioClip("S");
    return 0;
}

// Built on the first call and kept, so the returned reference stays valid. A new target needs a
// row here besides its declaration.
const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"scene_document", &sceneDocument},
        {"level_catalogue", &levelCatalogue},
        {"sdk_settings", &sdkSettings},
        {"input_script", &inputScript},
        {"stored_progress", &storedProgress},
        {"picture", &picture},
        {"sound", &sound},
    };
    return all;
}

} // namespace inkpassfuzz
