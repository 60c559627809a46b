#include "gameplay/level_manger.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "data/read_level_data.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "gameplay/game_scene_img.h"
#include "gameplay/img_answer.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_game_main.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace inkpass {

void LevelManger::start() {
    dmg = DataManager::Instance();
    // The host prefetches the stored level's pictures before the scene loads (main.cpp); what
    // of them this start does not load is given up with the next level's prefetch.
    m_prefetched = storedLevelPaths(nameImageFornt);
    if (initGameSceneImage()) {
        loadNextLevel();
    }
}

bool LevelManger::initGameSceneImage() {
    if (gameSceneImage) {
        return true;
    }
    platform::GameObject* go = platform::GameObject::find("go_GameSceneImg");
    if (go == nullptr) {
        Log::D(name() + " 没有找到组件：go_GameSceneImg");
        return false;
    }
    gameSceneImage = go->getComponent<GameSceneImg>();
    if (!gameSceneImage) {
        Log::D(name() + " 没有找到GameSceneImg类");
        return false;
    }
    return true;
}

int LevelManger::pictureSets() {
    auto& levels = dmg->levelData.levels;
    if (!levels) {
        try {
            ReadLevelData::ReadCatalogInto(*dmg);
        } catch (const std::exception& error) {
            Log::W(name() + ": " + error.what()); // what was read before the fault still counts
        }
        if (!levels) {
            levels.emplace(); // read once: a catalogue that failed is not read (and logged) again
        }
    }
    const int count = levels ? static_cast<int>(levels->size()) : 0;
    if (count > 0) {
        return count;
    }
    if (!m_warnedNoSets) {
        m_warnedNoSets = true;
        Log::W(name() + ": the level catalogue lists no level; every level shows picture set 1");
    }
    return 1;
}

void LevelManger::missingResource(const std::string& path, const char* kind) const {
    // The fixed debug line above says what is missing; this one says where it was looked for.
    Log::W(name() + ": no " + kind + " \"" + path + "\" under " + platform::Resources::root());
}

int LevelManger::pictureSet(int level) {
    // The index is never negative in play; a corrupt save must still land on a real set.
    const int sets = pictureSets();
    return ((level % sets) + sets) % sets + 1;
}

std::vector<std::string> LevelManger::setPaths(int set, const std::string& nameImageFornt) {
    const std::string stem = "Levels/" + nameImageFornt + std::to_string(set);
    return {stem + "-1", stem + "-2"};
}

void LevelManger::prefetch(const std::vector<std::string>& paths,
                           platform::Resources::Wanted wanted) {
    for (const std::string& path : paths) {
        platform::Resources::prefetchPicture(path, platform::Resources::PictureSize::Screen,
                                             wanted);
    }
}

std::vector<std::string> LevelManger::storedLevelPaths(const std::string& nameImageFornt) {
    // A corrupt store may hold anything: the guess stays a set number.
    const int stored = DataManager::StoredCurrentLevel();
    const bool usable = stored >= 0 && stored < std::numeric_limits<int>::max();
    return setPaths(usable ? stored + 1 : 1, nameImageFornt);
}

void LevelManger::prefetchAfter(const std::vector<std::string>& loaded) {
    for (const std::string& path : m_prefetched) {
        if (std::find(loaded.begin(), loaded.end(), path) == loaded.end()) {
            platform::Resources::dropPrefetched(path, platform::Resources::PictureSize::Screen);
        }
    }
    m_prefetched.clear();
    const int current = dmg->CurrentLevel();
    if (current < std::numeric_limits<int>::max()) { // the last level there can be has no next
        m_prefetched = setPaths(pictureSet(current + 1), nameImageFornt);
        prefetch(m_prefetched, platform::Resources::Wanted::Later); // a level's play away
    }
}

void LevelManger::loadNextLevel() {
    // A level that cannot be played (its pictures or answers missing or damaged, or a
    // catalogue entry with no set behind it) is passed over for the next one, so no restart
    // ever lands on it again; after a whole round of sets that all fail, the first one stays.
    const int first = dmg->CurrentLevel();
    const int sets = pictureSets();
    std::vector<std::string> pictures;
    for (int tried = 0;; ++tried) {
        const int level = dmg->CurrentLevel();
        std::string lacks;
        pictures = loadSet(pictureSet(level), lacks);
        if (lacks.empty()) {
            break;
        }
        const bool last = tried + 1 >= sets || level == std::numeric_limits<int>::max();
        if (last) {
            Log::W(name() + ": no level of the catalogue can be played; level " +
                   std::to_string(static_cast<long long>(first) + 1) + " stays");
            if (level != first) {
                dmg->SetPlayerCurrentLevel(first);
                gameSceneImage->ResetAllDataAndState();
                pictures = loadSet(pictureSet(first), lacks);
            }
            break;
        }
        Log::W(name() + ": level " + std::to_string(static_cast<long long>(level) + 1) +
               " (picture set " + std::to_string(pictureSet(level)) + ") cannot be played (" +
               lacks + "); skipped");
        gameSceneImage->ResetAllDataAndState();
        dmg->SetPlayerCurrentLevel(level + 1);
    }
    if (dmg->CurrentLevel() != first) {
        if (auto* hud = platform::GameObject::find("UIGameMain")) {
            if (auto* ui = hud->getComponent<UIGameMain>()) {
                ui->showLevelNumber();
            }
        }
    }
    const int n = pictureSet(dmg->CurrentLevel());
    if (!dmg->IsInLevelJoin(n)) {
        dmg->AddLevelJoin(n);
        MsgCenter<int>::Broadcast(MessageEventType::GameMainJoinNewLevel, n);
    }
    traceAnswers(n);
    // The last level's pictures go now, not at the next periodic unload: the next level's
    // decoding starts below, and three levels' pictures would be in memory at once.
    platform::Resources::unloadUnused();
    prefetchAfter(pictures);
}

std::vector<std::string> LevelManger::loadSet(int n, std::string& lacks) {
    Log::D("加载 Level - " + std::to_string(n) + "资源: ");
    std::vector<std::string> pictures = setPaths(n, nameImageFornt);
    const std::string& bottomPath = pictures[0];
    const std::string& topPath = pictures[1];
    const std::string answerPath = "Levels/" + nameAnswerFornt + std::to_string(n);
    std::vector<std::string> missing;

    // The pictures are drawn at the canvas's scale, never larger: kept at that scale.
    constexpr auto kShown = platform::Resources::PictureSize::Screen;
    constexpr const char* kPictureOrTemplate =
        "picture (.webp, .png or .stack.json) or template (.prefab.json)";
    if ((spriteBottom = platform::Resources::loadSprite(bottomPath, kShown))) {
        gameSceneImage->SetImageBG(spriteBottom);
    } else if ((objBottom = platform::Resources::loadTemplate(bottomPath))) {
        gameSceneImage->SetImageBG_obj(*objBottom);
    } else {
        Log::D(name() + " 没有找到ImageBottom");
        missingResource(bottomPath, kPictureOrTemplate);
        missing.push_back(bottomPath);
    }

    if ((spriteTop = platform::Resources::loadSprite(topPath, kShown))) {
        gameSceneImage->SetImage(spriteTop);
    } else if ((objTop = platform::Resources::loadTemplate(topPath))) {
        gameSceneImage->SetImage_obj(*objTop);
    } else {
        Log::D(name() + " 没有找到ImageTop");
        missingResource(topPath, kPictureOrTemplate);
        missing.push_back(topPath);
    }

    answer.reset();
    if (auto source = platform::Resources::loadTemplate(answerPath)) {
        answer = &platform::Resources::instantiate(*source);
    }
    if (answer) {
        platform::Transform& group = answer->transform();
        group.setParent(&gameSceneImage->transform(), true);
        gameSceneImage->GoAnswers(&group);
        group.setLocalPosition({0.0F, 0.0F, 0.0F});
        group.setLocalScale({1.0F, 1.0F, 1.0F});
        if (answerAreas(group) < kAreasToPass) {
            missing.push_back(answerPath + " with " + std::to_string(kAreasToPass) +
                              " answer areas");
        }
    } else {
        Log::D(name() + " 没有找到answer");
        missingResource(answerPath, "template (.prefab.json)");
        missing.push_back(answerPath);
    }
    lacks.clear();
    for (const std::string& what : missing) {
        lacks += (lacks.empty() ? "no " : ", no ") + what;
    }
    return pictures;
}

int LevelManger::answerAreas(const platform::Transform& group) {
    int areas = 0;
    for (int i = 0; i < group.childCount(); ++i) {
        const platform::Transform& item = group.getChild(i);
        areas += item.childCount() >= 2 &&
                 item.getChild(1).gameObject().getComponent<ImgAnswer>() != nullptr;
    }
    return areas;
}

void LevelManger::lateUpdate() {
    if (m_tracedSet != 0 && m_tracedLayout != platform::Screen::layoutGeneration()) {
        traceAnswers(m_tracedSet);
    }
}

void LevelManger::traceAnswers(int set) {
    if (!platform::Trace::enabled()) {
        return;
    }
    // Measured on the layout of this very frame: the canvas follows the screen lazily.
    if (answer) {
        if (auto* canvas =
                answer->transform().root().gameObject().getComponent<platform::Canvas>()) {
            canvas->refreshLayout();
        }
    }
    m_tracedSet = set;
    m_tracedLayout = platform::Screen::layoutGeneration();
    platform::Trace::Fields areas = platform::Trace::Fields::array();
    if (answer) {
        const platform::Transform& group = answer->transform();
        const float screenHeight = static_cast<float>(platform::Screen::height());
        for (int i = 0; i < group.childCount(); ++i) {
            const platform::Transform& item = group.getChild(i);
            if (item.childCount() < 2) {
                continue;
            }
            auto* hit = dynamic_cast<platform::RectTransform*>(&item.getChild(1));
            if (hit == nullptr) {
                continue;
            }
            platform::Vector3 corners[4];
            hit->getWorldCorners(corners);
            float minX = corners[0].x;
            float maxX = corners[0].x;
            float minY = corners[0].y;
            float maxY = corners[0].y;
            for (const auto& c : corners) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            // Window pixels with the origin at the top left, as scripts and bots use them.
            areas.push_back(
                {{"x", minX}, {"y", screenHeight - maxY}, {"w", maxX - minX}, {"h", maxY - minY}});
        }
    }
    platform::Trace::Fields fields;
    fields["set"] = set;
    fields["answers"] = areas;
    platform::Trace::write("level", fields);
}

void registerLevelManger(platform::ComponentRegistry& registry) {
    registry.add<LevelManger>("LevelManger")
        .field("gameSceneImage", &LevelManger::gameSceneImage)
        .field("nameImageFornt", &LevelManger::nameImageFornt)
        .field("nameAnswerFornt", &LevelManger::nameAnswerFornt);
}

} // namespace inkpass
