#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/resources/resources.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ComponentRegistry;
class GameObject;
class Sprite;
class Template;
class Transform;
} // namespace platform

namespace inkpass {

class DataManager;
class GameSceneImg;

/// Loads the current level's picture set (bottom picture, top picture, answer group) into the
/// scene picture, and records and announces the first entry into each set.
class LevelManger : public platform::Behaviour {
public:
    std::shared_ptr<DataManager> dmg;
    platform::Ref<GameSceneImg> gameSceneImage;
    std::shared_ptr<platform::Sprite> spriteBottom;
    std::shared_ptr<platform::Template> objBottom;
    std::shared_ptr<platform::Sprite> spriteTop;
    std::shared_ptr<platform::Template> objTop;
    platform::Ref<platform::GameObject> answer;
    int currentLevel = 1; // never read by the loader: the set always comes from DataManager
    std::string nameImageFornt = "Vellum_Level";
    std::string nameAnswerFornt = "ImageAnswers";

    void start() override;
    /// Writes the `level` line again when the screen's layout changed (a resize, a rotation,
    /// the banner's strip coming or going) and the answer areas moved with the column.
    void lateUpdate() override;

    /// Loads the set of the level DataManager holds now (moving the level on is the caller's),
    /// then starts decoding the pictures of the level after it, so the next-level button finds
    /// them ready.
    void loadNextLevel();
    /// The picture set (1 to pictureSets()) a level shows.
    [[nodiscard]] int pictureSet(int level);
    /// The bottom and top picture paths of picture set `set`.
    static std::vector<std::string> setPaths(int set,
                                             const std::string& nameImageFornt = "Vellum_Level");
    /// Starts decoding the pictures at `paths` on worker threads (see Resources), at the size
    /// they are shown.
    static void prefetch(const std::vector<std::string>& paths,
                         platform::Resources::Wanted wanted = platform::Resources::Wanted::Soon);
    /// The pictures the first frame most likely shows, before the catalogue is read: the stored
    /// level's own set (a level past the catalogue's end wraps, and then this guess is given
    /// up when the level loads).
    static std::vector<std::string>
    storedLevelPaths(const std::string& nameImageFornt = "Vellum_Level");
    /// True when a scene picture is available (set by the scene or found by name).
    bool initGameSceneImage();
    /// How many picture sets the level catalogue (Datas/levels.json) lists, read into
    /// DataManager on first need; levels cycle through them. 1 when the catalogue lists none
    /// (logged once).
    [[nodiscard]] int pictureSets();

    [[nodiscard]] int CurrentLevel() const { return currentLevel; }
    void CurrentLevel(int value) { currentLevel = value; }

private:
    /// A stroke passes when it enters more than two areas.
    static constexpr int kAreasToPass = 3;

    /// Puts set `n` into the scene picture; `lacks` names what it could not load (empty when
    /// the level can be played). The set's picture paths.
    std::vector<std::string> loadSet(int n, std::string& lacks);
    /// The answers of `group` a stroke can enter (an item with its hit area and ImgAnswer).
    static int answerAreas(const platform::Transform& group);
    /// Names the resource a level lacks and where it was looked for.
    void missingResource(const std::string& path, const char* kind) const;
    /// The `level` trace line: where the answer hit areas are on screen, for bots and tests.
    void traceAnswers(int set);

    bool m_warnedNoSets = false;
    /// Gives up prefetched pictures the level just loaded did not use, then prefetches the next.
    void prefetchAfter(const std::vector<std::string>& loaded);

    std::vector<std::string> m_prefetched; // asked for and not loaded yet
    int m_tracedSet = 0;                   // the set of the last `level` line, 0: none yet
    unsigned long long m_tracedLayout = 0; // Screen::layoutGeneration it was measured at
};

/// Scene-file fields of LevelManger: gameSceneImage, nameImageFornt, nameAnswerFornt.
void registerLevelManger(platform::ComponentRegistry& registry);

} // namespace inkpass
