#pragma once

#include <vector>

namespace inkpass {

/// The player's saved progress (the run-only pass counter aside).
class PlayerData {
public:
    int currentLevel = 0;   // 0-based; the level number is currentLevel + 1
    int lineLevelCount = 0; // levels passed since the last interstitial became due (not saved)
    int BrushID = 0;
    int ColorID = 0;
    std::vector<int> arrBrushID;   // owned brush ids
    std::vector<int> arrColorID;   // owned colour ids
    std::vector<int> arrLevelJoin; // picture sets (1 to 30) already entered
    bool registerTalkingData = false;
    bool registerTackingIO = false;
    // Rewarded videos whose reward arrived but whose draw has not granted its prize yet.
    int owedBrushDraws = 0;
    int owedColorDraws = 0;
    bool removeAds = false; // the player bought the removal of the banner and interstitials
};

} // namespace inkpass
